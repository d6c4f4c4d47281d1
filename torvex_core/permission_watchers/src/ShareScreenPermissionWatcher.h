#pragma once

#include "RoomPermissionKeyWatcher.h"

// Whether the user may share the screen in the room.
class ShareScreenPermissionWatcher : public RoomPermissionKeyWatcher<ShareScreenPermissionWatcher>
{
public:
    ShareScreenPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
};
