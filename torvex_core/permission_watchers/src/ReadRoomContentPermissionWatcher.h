#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may read what a room holds: its members only.
class ReadRoomContentPermissionWatcher : public ArgumentPermissionWatcher<ReadRoomContentPermissionWatcher, qint64>
{
public:
    ReadRoomContentPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }
};
