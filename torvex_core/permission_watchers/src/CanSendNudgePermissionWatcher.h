#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may send a nudge in the room.
class CanSendNudgePermissionWatcher : public RoomPermissionKeyWatcher<CanSendNudgePermissionWatcher>
{
public:
    CanSendNudgePermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
