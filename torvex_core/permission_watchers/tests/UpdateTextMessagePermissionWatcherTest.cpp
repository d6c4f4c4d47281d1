/*
 * Checks who may edit a text message and who may change its type. The table runs through the
 * shared RoomWorldFixture test: rows without a type ask for a plain edit, the others also name the
 * new type. A separate test makes sure that a cloned watcher still knows which of the two it was
 * asked. Moderators of the room and active administrators may edit others' messages, but the rules
 * on types hold for them too.
 */
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "UpdateTextMessagePermissionWatcher.h"

namespace {

const TextMessageType kToRegular = TextMessageType::Regular;
const TextMessageType kToIssue = TextMessageType::Issue;
const TextMessageType kToMeeting = TextMessageType::Meeting;

struct UpdateTextMessageTable : RoomWorld
{
    using Watcher = UpdateTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // An author needs both the right to edit and the right to send, each for the place his
        // message lies in; kReply is in a discussion, so losing the right to send in the main
        // thread doesn't touch it. The stranger is refused as a non-owner like any other member,
        // but his missing membership is logged besides. An active administrator needs no
        // membership, as kPrivateMessage shows. Turning a message into an issue takes
        // m_canCreateIssues, turning it into a meeting doesn't, and in a discussion both are
        // forbidden, even to a moderator.
        return {
            {"author", by<Watcher>(kMember, kMessage), Permission::granted()},
            {"authorWithoutTheRightToEdit",
             by<Watcher>(kMember, kMessage),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            // Editing one's own messages follows the right to send where they lie.
            {"authorWhereHeMayNoLongerSend",
             by<Watcher>(kMember, kMessage),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"authorOfReplyWhereHeMayNoLongerSend",
             by<Watcher>(kMember, kReply),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"otherMember", by<Watcher>(kOtherMember, kMessage), Permission::denied(kNotMessageOwner)},
            {"stranger",
             by<Watcher>(kStranger, kMessage),
             Permission::denied(kNotMessageOwner),
             {noRelation(kStranger, kRoom)}},
            {"moderator", by<Watcher>(kModerator, kMessage), Permission::granted()},
            {"administrator", by<Watcher>(kAdministrator, kMessage), Permission::granted()},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateMessage), Permission::granted()},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kMessage),
             Permission::denied(kNotMessageOwner)},
            {"unknownMessage", by<Watcher>(kAdministrator, kUnknownMessage),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
            {"sameType", by<Watcher>(kAdministrator, kMessage, std::optional(kToRegular)),
             Permission::denied(QStringLiteral("Text message is already has the same text message type"))},
            {"authorToIssue", by<Watcher>(kMember, kMessage, std::optional(kToIssue)), Permission::granted()},
            {"authorToIssueWithoutTheRight",
             by<Watcher>(kMember, kMessage, std::optional(kToIssue)),
             Permission::denied(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateIssues})},
            {"authorToMeetingWithoutTheRightToIssues",
             by<Watcher>(kMember, kMessage, std::optional(kToMeeting)),
             Permission::granted(),
             {},
             denyInPublicRooms({&RoomPermissions::m_canCreateIssues})},
            {"authorOfReplyToIssue", by<Watcher>(kMember, kReply, std::optional(kToIssue)),
             Permission::denied(QStringLiteral("Creating issues in discussion is forbidden"))},
            {"moderatorOfReplyToMeeting", by<Watcher>(kModerator, kReply, std::optional(kToMeeting)),
             Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"))},
            {"issueBackToRegular", by<Watcher>(kModerator, kIssue, std::optional(kToRegular)), Permission::granted()},
            {"otherMemberToIssue", by<Watcher>(kOtherMember, kMessage, std::optional(kToIssue)),
             Permission::denied(kNotMessageOwner)},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(UpdateTextMessage, RoomWorldFixture, testing::ValuesIn(UpdateTextMessageTable::rows()),
                         rowName<WorldRow>);

using UpdateTextMessageCloneTest = RoomWorldFixture;

// Runs in the same world as the table but without a row, so GetParam() must not be called here.
TEST_F(UpdateTextMessageCloneTest, KeepsWhetherANewTypeWasGiven)
{
    // Handed to clone() as the parent, since the test doesn't delete the clones itself.
    QObject parent;
    const UpdateTextMessagePermissionWatcher withoutType(kMessage, kMember, engine(), nullptr);
    const UpdateTextMessagePermissionWatcher withType(kMessage, kToIssue, kMember, engine(), nullptr);
    // The cast is unchecked and relies on clone() returning the watcher's own class; it is needed
    // to reach the getters.
    const auto *clonedWithoutType = static_cast<const UpdateTextMessagePermissionWatcher *>(withoutType.clone(&parent));
    const auto *clonedWithType = static_cast<const UpdateTextMessagePermissionWatcher *>(withType.clone(&parent));
    EXPECT_EQ(clonedWithoutType->textMessageId(), kMessage);
    // A missing type has to stay missing: a clone that filled in a value would be decided as a
    // change of type instead of a plain edit.
    EXPECT_EQ(clonedWithoutType->newTextMessageType(), std::nullopt);
    EXPECT_EQ(clonedWithType->newTextMessageType(), std::optional(kToIssue));
}

} // namespace
