/*
 * Decides on giving or taking the moderator role in a room. The requester is checked first, then
 * the room, then the target, so the denial names the first condition that fails. The requester
 * must be a member even when he is an administrator.
 */
#include "SetPublicRoomModeratorPermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserToRoomRelationEngine.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"

SetPublicRoomModeratorPermissionWatcher::SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 targetUserId,
                                                                                 bool isModerator, qint64 userId,
                                                                                 Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(roomId, targetUserId, isModerator, userId, engine, parent)
{
    recompute();
}

Permission SetPublicRoomModeratorPermissionWatcher::determinePermission() const
{
    const UserToRoomRelation relation = findRelation(userId(), roomId());
    if (relation.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId()));
    if (!isActiveAdministrator() && !relation.properties().m_isModerator)
        return Permission::denied(QStringLiteral("Room moderator or Admin privilege required"));
    const Room room = findRoom(roomId());
    if (room.isNull())
        return Permission::denied(roomNotFoundErrorText(roomId()));
    if (room.roomType() == RoomType::Private)
        return Permission::denied(QStringLiteral("Cannot set moderator for private room."));
    const UserToRoomRelation target = findRelation(targetUserId(), roomId());
    if (target.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(targetUserId(), roomId()));
    // A change that would alter nothing is refused, so beyond these two tests the target's flag
    // really differs from the requested one.
    const bool targetIsModerator = target.properties().m_isModerator;
    if (targetIsModerator && isModerator())
        return Permission::denied(QStringLiteral("The target user is already moderator"));
    if (!targetIsModerator && !isModerator())
        return Permission::denied(QStringLiteral("The target user is already not moderator"));
    // Only taking the role away can leave the room without a moderator. The target is removed from
    // a local copy of the ids: {7, 9} without 7 leaves {9} and passes, {7} without 7 is empty and
    // is denied.
    if (!isModerator()) {
        FlatSet<qint64> moderators = engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId());
        moderators.remove(targetUserId());
        if (moderators.isEmpty())
            return Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."));
    }
    return Permission::granted();
}
