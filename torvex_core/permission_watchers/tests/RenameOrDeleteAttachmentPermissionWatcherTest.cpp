/*
 * Decides by table who may rename or delete an attachment, from a watcher built with a user and an
 * attachment. Authors depend on a room right, moderators and active administrators may act on the
 * files of others, and the remaining users are refused as non-owners.
 */
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct RenameOrDeleteAttachmentTable : RoomWorld
{
    using Watcher = RenameOrDeleteAttachmentPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The right that applies to an author follows from where the message stands. For
        // kReplyAttachment, denying the discussion right refuses him, while denying the
        // main-thread right changes nothing. A stranger gets the same reason as a member who isn't
        // the owner, with the missing relation listed separately in the row's fourth field. The
        // last row spells out id 1099, so it has to change together with kUnknownAttachment.
        return {
            {"author", by<Watcher>(kMember, kAttachment), Permission::granted()},
            {"authorWithoutTheRight",
             by<Watcher>(kMember, kAttachment),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
            {"authorOfReplyWithoutTheRightInDiscussion",
             by<Watcher>(kMember, kReplyAttachment),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion})},
            {"authorOfReplyWithoutTheRightInMainThread",
             by<Watcher>(kMember, kReplyAttachment),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
            {"otherMember", by<Watcher>(kOtherMember, kAttachment), Permission::denied(kNotAttachmentOwner)},
            {"stranger",
             by<Watcher>(kStranger, kAttachment),
             Permission::denied(kNotAttachmentOwner),
             {noRelation(kStranger, kRoom)}},
            {"moderator", by<Watcher>(kModerator, kOtherMembersAttachment), Permission::granted()},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateAttachment), Permission::granted()},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kAttachment),
             Permission::denied(kNotAttachmentOwner)},
            {"unknownAttachment", by<Watcher>(kModerator, kUnknownAttachment),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(RenameOrDeleteAttachment, RoomWorldFixture,
                         testing::ValuesIn(RenameOrDeleteAttachmentTable::rows()), rowName<WorldRow>);

} // namespace
