/*
 * Decides on searching users from the requester's status, his administrator flag and the server's
 * basic set.
 */
#include "SearchUserPermissionWatcher.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"

SearchUserPermissionWatcher::SearchUserPermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    recompute();
}

PermissionWatcher *SearchUserPermissionWatcher::clone(QObject *parent) const
{
    return new SearchUserPermissionWatcher(userId(), engine(), parent);
}

Permission SearchUserPermissionWatcher::determinePermission() const
{
    const User requester = findUser(userId());
    if (const Permission active = activeUserPermission(requester, userId()); !active.isGranted())
        return active;
    // The flag alone is enough here, as an inactive user has already been turned away.
    if (requester.isAdmin())
        return Permission::granted();
    const GlobalPermissions basic = engine()->serverPropertyEngine()->basicGlobalPermissions();
    // Only an explicit Denied counts against the requester: private Denied with public Inherited
    // still grants, both Denied refuses.
    if (basic.m_canCreatePrivateRoom != PermissionState::Denied ||
        basic.m_canCreatePublicRoom != PermissionState::Denied)
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied in PermissionConfig."));
}
