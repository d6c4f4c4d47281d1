/*
 * Tabulates what UploadAttachmentPermissionWatcher must decide for a requester and an attachment,
 * and feeds the rows to the parameterized tests of RoomWorldFixture. The expected results separate
 * two questions: whether the requester may touch this attachment at all, as its author or as a
 * moderating member, and whether the room rights then allow the upload. A requester who fails the
 * first is denied with kNotAttachmentOwner, one who fails the second with a plain denial.
 */
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "UploadAttachmentPermissionWatcher.h"

namespace {

// Serves only as a scope for the static table and is never instantiated here. The alias names the
// watcher under test once, so every row builds the same class.
struct UploadAttachmentTable : RoomWorld
{
    using Watcher = UploadAttachmentPermissionWatcher;

    // The two main-thread rights are alternatives: an author who loses either one is still
    // granted, and only the loss of both gives a denial. A reply depends on the discussion right
    // instead, so denying m_canSendTextMessagesInMainThread leaves it granted while denying
    // m_canSendTextMessagesInDiscussion does not.
    static std::vector<WorldRow> rows()
    {
        return {
            {"author", by<Watcher>(kMember, kAttachment), Permission::granted()},
            {"authorWithoutTheRightToAttachButToSend",
             by<Watcher>(kMember, kAttachment),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
            {"authorWithoutTheRightToSendButToAttach",
             by<Watcher>(kMember, kAttachment),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canSendFilesIntoRoomInMainThread})},
            {"authorWithNeither",
             by<Watcher>(kMember, kAttachment),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom,
                          {&RoomPermissions::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                           &RoomPermissions::m_canSendFilesIntoRoomInMainThread})},
            {"authorOfReplyWithNeitherInMainThread",
             by<Watcher>(kMember, kReplyAttachment),
             Permission::granted(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canSendTextMessagesInMainThread})},
            {"authorOfReplyWithNeitherInDiscussion",
             by<Watcher>(kMember, kReplyAttachment),
             Permission::denied(),
             {},
             denyToMember(kMember, kRoom, {&RoomPermissions::m_canSendTextMessagesInDiscussion})},
            // Another member's right to send files is no right to overwrite this one.
            {"otherMember", by<Watcher>(kOtherMember, kAttachment), Permission::denied(kNotAttachmentOwner)},
            {"otherMemberOfPrivateRoom", by<Watcher>(kOtherMember, kPrivateAttachment),
             Permission::denied(kNotAttachmentOwner)},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kAttachment),
             Permission::denied(kNotAttachmentOwner)},
            {"stranger",
             by<Watcher>(kStranger, kAttachment),
             Permission::denied(kNotAttachmentOwner),
             {noRelation(kStranger, kRoom)}},
            {"moderator", by<Watcher>(kModerator, kOtherMembersAttachment), Permission::granted()},
            {"administrator", by<Watcher>(kAdministrator, kOtherMembersAttachment), Permission::granted()},
            // Owner enough, but no rights in a room he does not belong to.
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kPrivateAttachment), Permission::denied()},
            {"unknownAttachment", by<Watcher>(kMember, kUnknownAttachment),
             Permission::denied(QStringLiteral("Attachment not found by attachmentId=1099."))},
        };
    }
};

// GoogleTest accepts only unique test names made of letters, digits and underscores, so the first
// string of a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(UploadAttachment, RoomWorldFixture, testing::ValuesIn(UploadAttachmentTable::rows()),
                         rowName<WorldRow>);

} // namespace
