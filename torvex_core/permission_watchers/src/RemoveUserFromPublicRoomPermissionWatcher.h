#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may remove a member from a public room: moderators and administrators anyone, a member
// himself when the room lets him leave; never the room's last moderator.
class RemoveUserFromPublicRoomPermissionWatcher
    : public ArgumentPermissionWatcher<RemoveUserFromPublicRoomPermissionWatcher, qint64, qint64>
{
public:
    RemoveUserFromPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine,
                                              QObject *parent);

    Permission determinePermission() const override;

    qint64 targetUserId() const { return argument<0>(); }
    qint64 roomId() const { return argument<1>(); }
};
