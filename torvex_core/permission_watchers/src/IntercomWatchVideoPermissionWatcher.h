#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may receive the room's intercom camera video.
class IntercomWatchVideoPermissionWatcher : public RoomPermissionKeyWatcher<IntercomWatchVideoPermissionWatcher>
{
public:
    IntercomWatchVideoPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
