/*
 * Works outwards from the stored message: the message gives the room, the room gives the
 * requester's relation, and the first failing test supplies the denial text. Administrators and
 * moderators finish early, while an author still has to pass the nested update rule and the room's
 * attachment setting.
 */
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "rooms/UserToRoomRelation.h"
#include "text_messages/TextMessage.h"

CreateAttachmentForExistingTextMessagePermissionWatcher::CreateAttachmentForExistingTextMessagePermissionWatcher(
    qint64 textMessageId, qint64 userId, Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(textMessageId, userId, engine, parent)
{
    recompute();
}

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::determinePermission() const
{
    const TextMessage textMessage = findTextMessage(textMessageId());
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundErrorText(textMessageId()));
    const qint64 roomId = textMessage.roomId();
    // Tested before the administrator and moderator shortcut, so an administrator without a
    // relation to the room is denied too.
    if (findRelation(userId(), roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId));
    if (isActiveAdministratorOrRoomModerator(roomId))
        return Permission::granted();
    if (textMessage.userId() != userId())
        return Permission::denied(QStringLiteral("Requester is not the owner of this text message"));
    // The nested watcher's own reason is dropped in favour of this text.
    if (!nestedPermission<UpdateTextMessagePermissionWatcher>(textMessageId()).isGranted())
        return Permission::denied(QStringLiteral("Since there is no permission to update a text message, there is no "
                                                 "permission to add an attachment to it."));
    // The thread the message already sits in selects the setting that applies.
    return permissionOf(
        effectiveRoomPermissions(roomId).canAttachOrDeleteFilesInOwnTextMessages(textMessage.isInDiscussion()));
}
