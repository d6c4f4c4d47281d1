#pragma once

#include "RoomSelfMembershipPermissionWatcher.h"

// Whether the requester may join a public room on his own.
class CanUserSelfAddToRoomPermissionWatcher
    : public RoomSelfMembershipPermissionWatcher<CanUserSelfAddToRoomPermissionWatcher>
{
public:
    CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
