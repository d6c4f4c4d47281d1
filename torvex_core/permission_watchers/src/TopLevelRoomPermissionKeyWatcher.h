#pragma once

#include "ArgumentPermissionWatcher.h"

// The mechanics of the watchers of creating a kind of message that only the main thread holds: refused in a
// discussion with the kind's own reason, else one key of the user's permissions in the room decides. Each such
// watcher names its key and its reason.
template <class Derived>
class TopLevelRoomPermissionKeyWatcher : public ArgumentPermissionWatcher<Derived, qint64, bool>
{
public:
    using Key = PermissionState RoomPermissions::*;

    Permission determinePermission() const override
    {
        if (isInDiscussion())
            return Permission::denied(m_discussionReason);
        return PermissionWatcher::permissionOf(this->effectiveRoomPermissions(roomId()).*m_key);
    }

    qint64 roomId() const { return this->template argument<0>(); }
    bool isInDiscussion() const { return this->template argument<1>(); }

protected:
    TopLevelRoomPermissionKeyWatcher(Key key, const QString &discussionReason, qint64 roomId, bool isInDiscussion,
                                     qint64 userId, Engine *engine, QObject *parent)
        : ArgumentPermissionWatcher<Derived, qint64, bool>(roomId, isInDiscussion, userId, engine, parent)
        , m_key(key)
        , m_discussionReason(discussionReason)
    {
        this->recompute();
    }

private:
    const Key m_key;
    const QString m_discussionReason;
};
