/*
 * Tests the requester's status, then the room's existence, then the administrator right, and after
 * that the membership. For members the room type decides: belonging to a private room is enough,
 * while a public room also asks for the moderator flag of the relation.
 */
#include "DeleteRoomPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

DeleteRoomPermissionWatcher::DeleteRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                         QObject *parent)
    : ArgumentPermissionWatcher(roomId, userId, engine, parent)
{
    recompute();
}

Permission DeleteRoomPermissionWatcher::determinePermission() const
{
    const User requester = findUser(userId());
    if (const Permission active = activeUserPermission(requester, userId()); !active.isGranted())
        return active;
    const Room room = findRoom(roomId());
    // Comes before the administrator test, so an unknown room is refused for administrators as
    // well.
    if (room.isNull())
        return Permission::denied(roomNotFoundErrorText(roomId()));
    // Before the membership: an administrator may delete a room he does not belong to.
    if (isActiveAdministrator(requester))
        return Permission::granted();
    const UserToRoomRelation relation = findRelation(userId(), roomId());
    if (relation.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId()));
    if (room.roomType() == RoomType::Private)
        return Permission::granted();
    // The flag is read from the relation to this room, so moderating another room does not help.
    if (room.roomType() == RoomType::Public && relation.properties().m_isModerator)
        return Permission::granted();
    return Permission::denied(QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}
