#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may add a user to a public room: its moderators and administrators anyone, a user
// allowed to join on his own only himself.
class AddUserToPublicRoomPermissionWatcher
    : public ArgumentPermissionWatcher<AddUserToPublicRoomPermissionWatcher, qint64, qint64>
{
public:
    AddUserToPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine,
                                         QObject *parent);

    Permission determinePermission() const override;

    qint64 targetUserId() const { return argument<0>(); }
    qint64 roomId() const { return argument<1>(); }
};
