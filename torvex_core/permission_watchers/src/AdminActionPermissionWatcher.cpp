/*
 * Grants active administrators and gives others a refusal with a reason.
 */
#include "AdminActionPermissionWatcher.h"

AdminActionPermissionWatcher::AdminActionPermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    // Not left to the base constructor, where a virtual call could not yet reach this class's
    // determinePermission().
    recompute();
}

PermissionWatcher *AdminActionPermissionWatcher::clone(QObject *parent) const
{
    return new AdminActionPermissionWatcher(userId(), engine(), parent);
}

Permission AdminActionPermissionWatcher::determinePermission() const
{
    if (isActiveAdministrator())
        return Permission::granted();
    return Permission::denied(QStringLiteral("Admin rights required"));
}
