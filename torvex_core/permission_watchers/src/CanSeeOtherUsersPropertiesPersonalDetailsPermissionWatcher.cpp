/*
 * Grants active administrators at once and leaves everyone else to one global permission.
 */
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"

CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(
    qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    recompute();
}

PermissionWatcher *CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::clone(QObject *parent) const
{
    return new CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(userId(), engine(), parent);
}

Permission CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::determinePermission() const
{
    if (isActiveAdministrator())
        return Permission::granted();
    // Reached only by those who are not active administrators, so an administrator keeps access
    // even where this permission is not granted.
    return permissionOf(effectiveGlobalPermissions().m_canSeeOtherUsersPropertiesPersonalDetails);
}
