#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may make a member of a public room its moderator or take the role away; a room
// always keeps one moderator.
class SetPublicRoomModeratorPermissionWatcher
    : public ArgumentPermissionWatcher<SetPublicRoomModeratorPermissionWatcher, qint64, qint64, bool>
{
public:
    SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 targetUserId, bool isModerator, qint64 userId,
                                            Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }
    qint64 targetUserId() const { return argument<1>(); }
    bool isModerator() const { return argument<2>(); }
};
