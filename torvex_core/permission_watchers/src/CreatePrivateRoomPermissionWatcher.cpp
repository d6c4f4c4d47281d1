/*
 * Checks the two accounts before any permission: the ids must differ, and the requester and then
 * the other user must be active. An administrator is granted at that point, while others also need
 * the effective global permission and must not share a private room with the other user already.
 */
#include "CreatePrivateRoomPermissionWatcher.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "rooms/Room.h"
#include "users/User.h"

CreatePrivateRoomPermissionWatcher::CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 userId,
                                                                       Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(otherUserId, userId, engine, parent)
{
    recompute();
}

Permission CreatePrivateRoomPermissionWatcher::determinePermission() const
{
    if (otherUserId() == userId())
        return Permission::denied(QStringLiteral("Private chat with yourself"));
    const User requester = findUser(userId());
    if (const Permission active = activeUserPermission(requester, userId()); !active.isGranted())
        return active;
    // A room with nobody, or with an account that cannot log in, is no chat; administrators open none either.
    if (const Permission other = activeUserPermission(findUser(otherUserId()), otherUserId(),
                                                      QStringLiteral("The other user's status must be active."));
        !other.isGranted())
        return other;
    // Returns before the search for an existing room, so an administrator is granted even when the
    // two already have one.
    if (requester.isAdmin())
        return Permission::granted();
    // Any state other than Granted refuses, here without a reason text.
    if (effectiveGlobalPermissions().m_canCreatePrivateRoom != PermissionState::Granted)
        return Permission::denied();
    if (!engine()->roomEngine()->findPrivateRoom(userId(), otherUserId()).isNull())
        return Permission::denied();
    return Permission::granted();
}
