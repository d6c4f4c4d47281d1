#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may stream intercom audio to the room.
class IntercomTalkPermissionWatcher : public RoomPermissionKeyWatcher<IntercomTalkPermissionWatcher>
{
public:
    IntercomTalkPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
