#pragma once

#include "TopLevelRoomPermissionKeyWatcher.h"

// Whether the requester may create an issue in the room.
class CreateIssuesPermissionWatcher : public TopLevelRoomPermissionKeyWatcher<CreateIssuesPermissionWatcher>
{
public:
    CreateIssuesPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine, QObject *parent);
};
