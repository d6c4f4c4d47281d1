/*
 * Answers for a message that does not exist yet, so the room and the thread come in as arguments
 * instead of being read from a message. Membership is tested first, then the effective room
 * permissions decide for the chosen thread.
 */
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "rooms/UserToRoomRelation.h"

CreateAttachmentWithNewTextMessagePermissionWatcher::CreateAttachmentWithNewTextMessagePermissionWatcher(
    qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(roomId, isInDiscussion, userId, engine, parent)
{
    recompute();
}

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::determinePermission() const
{
    if (findRelation(userId(), roomId()).isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId()));
    return permissionOf(effectiveRoomPermissions(roomId()).canSendFilesIntoRoom(isInDiscussion()));
}
