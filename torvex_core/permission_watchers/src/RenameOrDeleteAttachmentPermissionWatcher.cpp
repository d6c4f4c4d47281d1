/*
 * Decides on an attachment through the message that holds it, since the author and the discussion
 * flag are read from that message. Either one missing is a denial with its own text.
 */
#include "RenameOrDeleteAttachmentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "attachments/Attachment.h"
#include "text_messages/TextMessage.h"

RenameOrDeleteAttachmentPermissionWatcher::RenameOrDeleteAttachmentPermissionWatcher(qint64 attachmentId,
                                                                                     qint64 userId, Engine *engine,
                                                                                     QObject *parent)
    : ArgumentPermissionWatcher(attachmentId, userId, engine, parent)
{
    recompute();
}

Permission RenameOrDeleteAttachmentPermissionWatcher::determinePermission() const
{
    const Attachment attachment = findAttachment(attachmentId());
    if (attachment.isNull())
        return Permission::denied(attachmentNotFoundErrorText(attachmentId()));
    const TextMessage textMessage = findTextMessage(attachment.textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(attachment.textMessageId()));
    // Comes before the authorship test, so the room's settings on own files do not bind
    // administrators and moderators.
    if (isActiveAdministratorOrRoomModerator(textMessage.roomId()))
        return Permission::granted();
    // The permission differs between main thread and discussion, so the same author may be allowed
    // in one and refused in the other.
    if (textMessage.userId() == userId())
        return permissionOf(effectiveRoomPermissions(attachment.roomId())
                                .canAttachOrDeleteFilesInOwnTextMessages(textMessage.isInDiscussion()));
    return Permission::denied(QStringLiteral("The requester user is not the owner of this attachment"));
}
