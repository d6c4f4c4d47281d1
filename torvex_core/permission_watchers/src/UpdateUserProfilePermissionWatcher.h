#pragma once

#include "PermissionWatcher.h"

// Whether the requester may change the target user's profile: one's own, or anyone's for an administrator,
// but nobody's while the account is being deleted.
class UpdateUserProfilePermissionWatcher : public PermissionWatcher
{
public:
    UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 targetUserId() const { return m_targetUserId; }

private:
    const qint64 m_targetUserId;
};
