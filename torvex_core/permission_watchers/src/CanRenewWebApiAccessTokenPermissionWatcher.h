#pragma once

#include "PermissionWatcher.h"

// Whether the requester may renew the Web API access token of the target user: administrators anyone's, the
// others only their own and only while they may change their password.
class CanRenewWebApiAccessTokenPermissionWatcher : public PermissionWatcher
{
public:
    CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 targetUserId() const { return m_targetUserId; }

private:
    const qint64 m_targetUserId;
};
