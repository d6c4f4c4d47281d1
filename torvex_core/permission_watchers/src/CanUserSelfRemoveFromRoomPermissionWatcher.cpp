/*
 * Ties the self-removal rule to the room property m_canUserSelfRemoveFromThisRoom. The privileged
 * group named here also takes in moderators, where the self-join rule names administrators alone.
 */
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"

CanUserSelfRemoveFromRoomPermissionWatcher::CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId, qint64 userId,
                                                                                       Engine *engine,
                                                                                       QObject *parent)
    : RoomSelfMembershipPermissionWatcher(&RoomProperties::m_canUserSelfRemoveFromThisRoom,
                                          Privileged::ModeratorsAndAdministrators, roomId, userId, engine, parent)
{
}
