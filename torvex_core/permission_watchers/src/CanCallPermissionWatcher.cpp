/*
 * Decides on a call by testing the caller first and then, in a private room, the other members one
 * after another until one fails.
 */
#include "CanCallPermissionWatcher.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"

CanCallPermissionWatcher::CanCallPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    recompute();
}

PermissionWatcher *CanCallPermissionWatcher::clone(QObject *parent) const
{
    return new CanCallPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission CanCallPermissionWatcher::determinePermission() const
{
    if (!canListenAndTalk(userId()))
        return Permission::denied();
    const Room room = engine()->roomEngine()->findRoomByRoomId(m_roomId);
    // Any type other than Private ends here, without the members being read.
    if (room.roomType() != RoomType::Private)
        return Permission::granted();
    const UserToRoomRelationSet relations =
        engine()->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(m_roomId);
    for (const UserToRoomRelation &relation : relations) {
        // The caller was tested above and is passed over. A private room that holds only the
        // caller is therefore granted.
        if (relation.userId() != userId() && !canListenAndTalk(relation.userId()))
            return Permission::denied();
    }
    return Permission::granted();
}

bool CanCallPermissionWatcher::canListenAndTalk(qint64 userId) const
{
    const RoomPermissions permissions = effectiveRoomPermissions(userId, m_roomId, engine());
    // Both states must be exactly Granted; any other value of either one counts as unable.
    return permissions.m_canIntercomListen == PermissionState::Granted &&
           permissions.m_canIntercomTalk == PermissionState::Granted;
}
