/*
 * Tests the creation of issues and of meetings, whose watchers take the same arguments: requester,
 * room and whether the message goes into a discussion. Each kind needs its own right, and both are
 * forbidden in discussions. One table holds the rows for both, so each row names its watcher in
 * full, with no shared alias.
 */
#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

// Shared by the rows of a member and an administrator, who are refused in a discussion with the
// same words.
const QString kIssueInDiscussion = QStringLiteral("Creating issues in discussion is forbidden");

struct CreateIssuesTable : RoomWorld
{
    static std::vector<WorldRow> rows()
    {
        // meetingsMember takes the right to create issues away and still expects a grant, which
        // would fail if the meeting watcher asked for the wrong key. The discussion rows also use
        // an administrator and a moderator, because rank does not lift that ban. A missing right
        // and a stranger both give an empty reason, so those refusals cannot be told apart by
        // text.
        return {
            {"member", by<CreateIssuesPermissionWatcher>(kMember, kRoom, false), Permission::granted()},
            {"memberWithoutTheRight",
             by<CreateIssuesPermissionWatcher>(kMember, kRoom, false),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canCreateIssues})},
            // Issues follow the right to send into the main thread.
            {"mainThreadClosed",
             by<CreateIssuesPermissionWatcher>(kMember, kRoom, false),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"inDiscussion", by<CreateIssuesPermissionWatcher>(kMember, kRoom, true),
             Permission::denied(kIssueInDiscussion)},
            {"administratorInDiscussion", by<CreateIssuesPermissionWatcher>(kAdministrator, kRoom, true),
             Permission::denied(kIssueInDiscussion)},
            {"stranger", by<CreateIssuesPermissionWatcher>(kStranger, kRoom, false), Permission::denied()},
            {"meetingsMember",
             by<CreateMeetingsPermissionWatcher>(kMember, kRoom, false),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canCreateIssues})},
            {"meetingsMemberWithoutTheRight",
             by<CreateMeetingsPermissionWatcher>(kMember, kRoom, false),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canCreateMeetings})},
            {"meetingsInDiscussion", by<CreateMeetingsPermissionWatcher>(kModerator, kRoom, true),
             Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"))},
            {"meetingsStranger", by<CreateMeetingsPermissionWatcher>(kStranger, kRoom, false), Permission::denied()},
        };
    }
};

// The meeting watcher is the issue watcher's twin on another key: both are decided in one table.
INSTANTIATE_TEST_SUITE_P(CreateIssuesAndMeetings, RoomWorldFixture, testing::ValuesIn(CreateIssuesTable::rows()),
                         rowName<WorldRow>);

} // namespace
