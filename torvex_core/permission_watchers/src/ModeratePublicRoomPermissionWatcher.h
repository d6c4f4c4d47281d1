#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may run a public room: an active member who moderates it or is an administrator.
class ModeratePublicRoomPermissionWatcher
    : public ArgumentPermissionWatcher<ModeratePublicRoomPermissionWatcher, qint64>
{
public:
    ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }
};
