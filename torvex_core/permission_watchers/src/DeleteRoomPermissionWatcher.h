#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may delete a room: an active administrator, any member of a private room, the
// moderators of a public one.
class DeleteRoomPermissionWatcher : public ArgumentPermissionWatcher<DeleteRoomPermissionWatcher, qint64>
{
public:
    DeleteRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }
};
