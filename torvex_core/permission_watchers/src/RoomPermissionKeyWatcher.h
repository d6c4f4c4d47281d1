#pragma once

#include "PermissionWatcher.h"

// The mechanics of every watcher whose rule is one key of the user's permissions in one room: granted when the
// key is Granted, denied without a reason otherwise (no membership, no room and no user included). Each such
// watcher names its key and nothing else.
template <class Derived>
class RoomPermissionKeyWatcher : public PermissionWatcher
{
public:
    using Key = PermissionState RoomPermissions::*;

    PermissionWatcher *clone(QObject *parent) const override
    {
        return new Derived(m_roomId, userId(), engine(), parent);
    }

    Permission determinePermission() const override { return permissionOf(effectiveRoomPermissions(m_roomId).*m_key); }

    qint64 roomId() const { return m_roomId; }

protected:
    RoomPermissionKeyWatcher(Key key, qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
        : PermissionWatcher(userId, engine, parent)
        , m_key(key)
        , m_roomId(roomId)
    {
        recompute();
    }

private:
    const Key m_key;
    const qint64 m_roomId;
};
