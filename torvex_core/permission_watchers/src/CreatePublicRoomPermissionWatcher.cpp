/*
 * Decides by account status, then administrator right, then effective global permission. The
 * public constructor delegates to the Undecided one and computes the result itself, while a
 * subclass calls the Undecided one and computes after its own members are set.
 */
#include "CreatePublicRoomPermissionWatcher.h"

#include "users/User.h"

CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : CreatePublicRoomPermissionWatcher(Undecided(), userId, engine, parent)
{
    recompute();
}

// Must not call recompute: while the base is being built, a virtual call reaches this class's rule
// and not the subclass's override.
CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(Undecided, qint64 userId, Engine *engine,
                                                                     QObject *parent)
    : ArgumentPermissionWatcher(userId, engine, parent)
{
}

Permission CreatePublicRoomPermissionWatcher::determinePermission() const
{
    const User requester = findUser(userId());
    // This rule's own spelling of the status text, which clients show as it is.
    if (const Permission active =
            activeUserPermission(requester, userId(), QStringLiteral("User status must be active."));
        !active.isGranted())
        return active;
    if (requester.isAdmin())
        return Permission::granted();
    if (effectiveGlobalPermissions().m_canCreatePublicRoom == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied by permission settings."));
}
