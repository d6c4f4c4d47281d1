/*
 * Tests whether a user may add an attachment to a text message that already exists. The requester
 * must first be allowed to update the message, and an author then also needs the right to attach
 * files in the thread where the message stands. Moderators and administrators may act on messages
 * of others, provided they have a relation to the room.
 */
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CreateAttachmentForExistingTextMessageTable : RoomWorld
{
    using Watcher = CreateAttachmentForExistingTextMessagePermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The reason tells which step refused: a missing right to edit gives the long text, a
        // missing right to attach gives an empty one. Main thread and discussion have separate
        // keys, which the two reply rows prove. With attaching denied in the main thread the
        // member's kReply is still granted, and with it denied in discussions the same call is
        // refused. The administrator passes for kMessage but not for kPrivateMessage, as he has no
        // relation to kPrivateRoom.
        return {
            {"author", by<Watcher>(kMember, kMessage), Permission::granted()},
            {"authorWithoutTheRightToEdit",
             by<Watcher>(kMember, kMessage),
             Permission::denied(QStringLiteral("Since there is no permission to update a text message, there is no "
                                               "permission to add an attachment to it.")),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canEditOrDeleteOwnTextMessagesInMainThread})},
            {"authorWithoutTheRightToAttach",
             by<Watcher>(kMember, kMessage),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
            {"authorOfReplyWithoutTheRightToAttachInMainThread",
             by<Watcher>(kMember, kReply),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
            {"authorOfReplyWithoutTheRightToAttachInDiscussion",
             by<Watcher>(kMember, kReply),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion})},
            {"otherMember", by<Watcher>(kOtherMember, kMessage),
             Permission::denied(QStringLiteral("Requester is not the owner of this text message"))},
            {"moderator", by<Watcher>(kModerator, kOtherMembersMessage), Permission::granted()},
            {"administrator", by<Watcher>(kAdministrator, kMessage), Permission::granted()},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateMessage),
             Permission::denied(noRelation(kAdministrator, kPrivateRoom))},
            {"stranger", by<Watcher>(kStranger, kMessage), Permission::denied(noRelation(kStranger, kRoom))},
            {"unknownMessage", by<Watcher>(kMember, kUnknownMessage),
             Permission::denied(QStringLiteral("TextMessage not found by textMessageId=97."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CreateAttachmentForExistingTextMessage, RoomWorldFixture,
                         testing::ValuesIn(CreateAttachmentForExistingTextMessageTable::rows()), rowName<WorldRow>);

} // namespace
