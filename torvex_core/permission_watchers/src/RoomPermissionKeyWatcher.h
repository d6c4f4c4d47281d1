#pragma once

#include "ArgumentPermissionWatcher.h"

// The mechanics of every watcher whose rule is one key of the user's permissions in one room: granted when the
// key is Granted, denied without a reason otherwise (no membership, no room and no user included). Each such
// watcher names its key and nothing else.
template <class Derived>
class RoomPermissionKeyWatcher : public ArgumentPermissionWatcher<Derived, qint64>
{
public:
    using Key = PermissionState RoomPermissions::*;

    Permission determinePermission() const override
    {
        return PermissionWatcher::permissionOf(this->effectiveRoomPermissions(roomId()).*m_key);
    }

    qint64 roomId() const { return this->template argument<0>(); }

protected:
    RoomPermissionKeyWatcher(Key key, qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
        : ArgumentPermissionWatcher<Derived, qint64>(roomId, userId, engine, parent)
        , m_key(key)
    {
        this->recompute();
    }

private:
    const Key m_key;
};
