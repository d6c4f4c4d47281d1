#pragma once

#include "PermissionWatcher.h"

// Whether the requester may set the target user's password: administrators anyone's, the others their own,
// while they may change it or are made to.
class SetUserPasswordPermissionWatcher : public PermissionWatcher
{
public:
    SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 targetUserId() const { return m_targetUserId; }

private:
    const qint64 m_targetUserId;
};
