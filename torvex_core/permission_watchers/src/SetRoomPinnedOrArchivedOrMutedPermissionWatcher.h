#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may pin, archive or mute a room for himself: its members may. Kept alive, it decides
// again only when a membership of its room changes.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher
    : public ArgumentPermissionWatcher<SetRoomPinnedOrArchivedOrMutedPermissionWatcher, qint64>
{
public:
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }

public slots:
    void update(const EngineEvent &event) override;
};
