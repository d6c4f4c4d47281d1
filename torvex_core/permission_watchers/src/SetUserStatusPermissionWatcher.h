#pragma once

#include "PermissionWatcher.h"
#include "enums/UserStatus.h"

#include <QList>

// Whether the requester may give the target user a new status: an administrator, for another user whose
// current status is one the operation accepts, along a transition the status allows.
class SetUserStatusPermissionWatcher : public PermissionWatcher
{
public:
    SetUserStatusPermissionWatcher(qint64 targetUserId, const QList<UserStatus> &acceptedCurrentStatuses,
                                   UserStatus newStatus, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 targetUserId() const { return m_targetUserId; }
    const QList<UserStatus> &acceptedCurrentStatuses() const { return m_acceptedCurrentStatuses; }
    UserStatus newStatus() const { return m_newStatus; }

private:
    const qint64 m_targetUserId;
    const QList<UserStatus> m_acceptedCurrentStatuses;
    const UserStatus m_newStatus;
};
