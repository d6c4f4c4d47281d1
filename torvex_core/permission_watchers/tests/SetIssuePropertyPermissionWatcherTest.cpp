/*
 * Tables who may change the properties of an issue and runs the rows through the shared
 * RoomWorldFixture test. kModerator wrote kIssue and kOtherMember is assigned to it, which leaves
 * kMember as the unrelated member. The rows on kMessage, a regular message, show that its author
 * passes while he may edit it, and that others are told an issue was expected.
 */
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "SetIssuePropertyPermissionWatcher.h"

namespace {

struct SetIssuePropertyTable : RoomWorld
{
    using Watcher = SetIssuePropertyPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The assignee and the administrator are decided under the same denial that stops kMember,
        // which proves that their grant doesn't rest on the right to unrelated issues. The empty
        // braces in these rows fill criticalLines, so that the change can follow it.
        return {
            {"authorModerator", by<Watcher>(kModerator, kIssue), Permission::granted()},
            {"assignee",
             by<Watcher>(kOtherMember, kIssue),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canChangePropertiesOfUnrelatedIssues})},
            {"unrelatedMember", by<Watcher>(kMember, kIssue), Permission::granted()},
            {"unrelatedMemberWithoutTheRight",
             by<Watcher>(kMember, kIssue),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canChangePropertiesOfUnrelatedIssues})},
            {"administrator",
             by<Watcher>(kAdministrator, kIssue),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canChangePropertiesOfUnrelatedIssues})},
            {"authorOfRegularMessage", by<Watcher>(kMember, kMessage), Permission::granted()},
            {"otherMemberOfRegularMessage", by<Watcher>(kOtherMember, kMessage),
             Permission::denied(QStringLiteral("Issue expected"))},
            {"authorOfRegularMessageWithoutTheRightToEdit",
             by<Watcher>(kMember, kMessage),
             Permission::denied(QStringLiteral("Issue expected")),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            {"stranger", by<Watcher>(kStranger, kIssue), Permission::denied(noRelation(kStranger, kRoom))},
            {"unknownRequester", by<Watcher>(kUnknownUser, kIssue),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
            {"unknownMessage", by<Watcher>(kModerator, kUnknownMessage),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
        };
    }
};

// The prefix keeps these tests apart from other tables' on the same fixture, where row names such
// as "stranger" come up again.
INSTANTIATE_TEST_SUITE_P(SetIssueProperty, RoomWorldFixture, testing::ValuesIn(SetIssuePropertyTable::rows()),
                         rowName<WorldRow>);

} // namespace
