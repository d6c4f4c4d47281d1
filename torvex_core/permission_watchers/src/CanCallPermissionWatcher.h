#pragma once

#include "PermissionWatcher.h"

// Whether the user may start a call in the room: the caller must be able to listen and talk there, and in a
// private room so must every other member. In a public room only the caller is tested; the call itself
// refuses a callee who is no member.
class CanCallPermissionWatcher : public PermissionWatcher
{
public:
    CanCallPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 roomId() const { return m_roomId; }

private:
    bool canListenAndTalk(qint64 userId) const;

    const qint64 m_roomId;
};
