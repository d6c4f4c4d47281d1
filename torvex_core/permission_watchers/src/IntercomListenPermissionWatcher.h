#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may receive the room's intercom audio.
class IntercomListenPermissionWatcher : public RoomPermissionKeyWatcher<IntercomListenPermissionWatcher>
{
public:
    IntercomListenPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
