/*
 * Ties the self-join rule to the room property m_canUserSelfAddToThisRoom and to the privileged
 * group Administrators, and leaves the decision to the base watcher.
 */
#include "CanUserSelfAddToRoomPermissionWatcher.h"

CanUserSelfAddToRoomPermissionWatcher::CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 userId,
                                                                             Engine *engine, QObject *parent)
    : RoomSelfMembershipPermissionWatcher(&RoomProperties::m_canUserSelfAddToThisRoom, Privileged::Administrators,
                                          roomId, userId, engine, parent)
{
}
