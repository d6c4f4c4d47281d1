#pragma once

#include "PermissionWatcher.h"

// Whether the requester may give another user the administrator role or take it away: administrators only,
// never for themselves, and only as a change.
class SetUserAdminRolePermissionWatcher : public PermissionWatcher
{
public:
    SetUserAdminRolePermissionWatcher(qint64 targetUserId, bool isAdmin, qint64 userId, Engine *engine,
                                      QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 targetUserId() const { return m_targetUserId; }
    bool isAdmin() const { return m_isAdmin; }

private:
    const qint64 m_targetUserId;
    const bool m_isAdmin;
};
