/*
 * Lets active administrators set a password without further conditions and everyone else only
 * their own. The target is compared by id and not looked up.
 */
#include "SetUserPasswordPermissionWatcher.h"

#include "Engine.h"
#include "UserEngine.h"

SetUserPasswordPermissionWatcher::SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 userId,
                                                                   Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    recompute();
}

PermissionWatcher *SetUserPasswordPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserPasswordPermissionWatcher(m_targetUserId, userId(), engine(), parent);
}

Permission SetUserPasswordPermissionWatcher::determinePermission() const
{
    const User requester = engine()->userEngine()->findUserByUserId(userId());
    if (isActiveAdministrator(requester))
        return Permission::granted();
    // Past this line the requester is known to exist and to be the target, so the properties read
    // below are those of the account whose password is to change.
    if (m_targetUserId != userId() || requester.isNull())
        return Permission::denied();
    // A user made to change the password must be able to, whatever the permission sets say.
    if (requester.properties().m_isUserForcedToChangeItsPassword)
        return Permission::granted();
    return permissionOf(effectiveGlobalPermissions().m_canChangePassword);
}
