/*
 * Requires an active requester, an existing room, a membership and the public room type, in that
 * order, before it looks at rights; the first miss supplies the denial text. After that either the
 * moderator flag of the relation or the administrator right is enough.
 */
#include "ModeratePublicRoomPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

ModeratePublicRoomPermissionWatcher::ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 userId,
                                                                         Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(roomId, userId, engine, parent)
{
    recompute();
}

Permission ModeratePublicRoomPermissionWatcher::determinePermission() const
{
    const User requester = findUser(userId());
    if (const Permission active = activeUserPermission(requester, userId()); !active.isGranted())
        return active;
    const Room room = findRoom(roomId());
    if (room.isNull())
        return Permission::denied(roomNotFoundErrorText(roomId()));
    // The membership before the administrator test: an administrator runs only the rooms he belongs to.
    const UserToRoomRelation relation = findRelation(userId(), roomId());
    if (relation.isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId()));
    // A private room stops here even for an administrator who belongs to it.
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("The meeting room type expected."));
    // The moderator flag comes from the relation to this room, so it gives no right in another
    // one.
    if (relation.properties().m_isModerator || isActiveAdministrator(requester))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Moderator or admin rights required"));
}
