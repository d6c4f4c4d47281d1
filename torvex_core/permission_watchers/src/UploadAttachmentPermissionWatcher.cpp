/*
 * Follows the attachment to its message and judges by both: the message tells who wrote it and
 * whether it is in a discussion, the room's permissions tell whether files are allowed there.
 * Being the author, a moderator or an administrator is needed but not enough, since the permission
 * keys are read for them too.
 */
#include "UploadAttachmentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "attachments/Attachment.h"
#include "text_messages/TextMessage.h"

UploadAttachmentPermissionWatcher::UploadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId,
                                                                     Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(attachmentId, userId, engine, parent)
{
    recompute();
}

Permission UploadAttachmentPermissionWatcher::determinePermission() const
{
    const Attachment attachment = findAttachment(attachmentId());
    if (attachment.isNull())
        return Permission::denied(attachmentNotFoundErrorText(attachmentId()));
    const TextMessage textMessage = findTextMessage(attachment.textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(attachment.textMessageId()));
    // A member's right to send files is no right to overwrite the files of others.
    if (textMessage.userId() != userId() && !isActiveAdministratorOrRoomModerator(textMessage.roomId()))
        return Permission::denied(QStringLiteral("The requester user is not the owner of this attachment"));
    const RoomPermissions permissions = effectiveRoomPermissions(attachment.roomId());
    const bool inDiscussion = textMessage.isInDiscussion();
    // Either key is enough. Both are asked with the message's own discussion flag, so the answer
    // is for the place where the file belongs.
    if (permissions.canAttachOrDeleteFilesInOwnTextMessages(inDiscussion) == PermissionState::Granted ||
        permissions.canSendFilesIntoRoom(inDiscussion) == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied();
}
