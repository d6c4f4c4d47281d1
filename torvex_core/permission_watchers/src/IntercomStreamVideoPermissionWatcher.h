#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may stream intercom camera video to the room.
class IntercomStreamVideoPermissionWatcher : public RoomPermissionKeyWatcher<IntercomStreamVideoPermissionWatcher>
{
public:
    IntercomStreamVideoPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
