#pragma once

#include "TopLevelRoomPermissionKeyWatcher.h"

// Whether the requester may create a meeting in the room.
class CreateMeetingsPermissionWatcher : public TopLevelRoomPermissionKeyWatcher<CreateMeetingsPermissionWatcher>
{
public:
    CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine,
                                    QObject *parent);
};
