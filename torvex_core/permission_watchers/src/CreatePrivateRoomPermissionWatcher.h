#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may open a private room with another active user: an active administrator always,
// anyone else when allowed to and when the two have no private room yet.
class CreatePrivateRoomPermissionWatcher
    : public ArgumentPermissionWatcher<CreatePrivateRoomPermissionWatcher, qint64>
{
public:
    CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 otherUserId() const { return argument<0>(); }
};
