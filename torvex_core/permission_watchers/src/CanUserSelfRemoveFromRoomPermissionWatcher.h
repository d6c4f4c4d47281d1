#pragma once

#include "RoomSelfMembershipPermissionWatcher.h"

// Whether the requester may leave a public room on his own.
class CanUserSelfRemoveFromRoomPermissionWatcher
    : public RoomSelfMembershipPermissionWatcher<CanUserSelfRemoveFromRoomPermissionWatcher>
{
public:
    CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
