/*
 * Decides whether a member may be taken out of a room, by someone else or by himself. Removing
 * another first needs the moderation permission; both cases then require a stored membership and
 * protect the last moderator, and leaving by oneself is put to its own watcher at the end.
 */
#include "RemoveUserFromPublicRoomPermissionWatcher.h"

#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "UserToRoomRelationEngine.h"
#include "rooms/UserToRoomRelation.h"

RemoveUserFromPublicRoomPermissionWatcher::RemoveUserFromPublicRoomPermissionWatcher(qint64 targetUserId,
                                                                                     qint64 roomId, qint64 userId,
                                                                                     Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(targetUserId, roomId, userId, engine, parent)
{
    recompute();
}

Permission RemoveUserFromPublicRoomPermissionWatcher::determinePermission() const
{
    const bool removesHimself = targetUserId() == userId();
    if (!removesHimself && !nestedPermission<ModeratePublicRoomPermissionWatcher>(roomId()).isGranted())
        return Permission::denied();
    const UserToRoomRelation target = findRelation(targetUserId(), roomId());
    if (target.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(targetUserId(), roomId()));
    // The count includes the target: with two moderators either may go, with one he must stay,
    // even if an administrator asks.
    if (target.properties().m_isModerator &&
        engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId()).size() < 2)
        return Permission::denied(QStringLiteral("Removing last Moderator from Public Room is forbidden"));
    if (removesHimself && !nestedPermission<CanUserSelfRemoveFromRoomPermissionWatcher>(roomId()).isGranted())
        return Permission::denied();
    return Permission::granted();
}
