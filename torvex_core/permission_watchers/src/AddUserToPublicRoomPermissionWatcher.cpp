/*
 * Combines the answers of two nested watchers, on moderating the room and on joining it, with
 * look-ups of the target user and the relation.
 */
#include "AddUserToPublicRoomPermissionWatcher.h"

#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

AddUserToPublicRoomPermissionWatcher::AddUserToPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId,
                                                                           qint64 userId, Engine *engine,
                                                                           QObject *parent)
    : ArgumentPermissionWatcher(targetUserId, roomId, userId, engine, parent)
{
    recompute();
}

Permission AddUserToPublicRoomPermissionWatcher::determinePermission() const
{
    const bool mayModerate = nestedPermission<ModeratePublicRoomPermissionWatcher>(roomId()).isGranted();
    const bool mayAddHimself = nestedPermission<CanUserSelfAddToRoomPermissionWatcher>(roomId()).isGranted();
    // Without the right to moderate, user 5 may add user 5 if he may join, but never user 7. This
    // test comes first, so a requester without rights gets a plain refusal that does not reveal
    // whether the target exists.
    if (!mayModerate && (!mayAddHimself || targetUserId() != userId()))
        return Permission::denied();
    if (findUser(targetUserId()).isNull())
        return Permission::denied(QStringLiteral("User is not exists"));
    if (!findRelation(targetUserId(), roomId()).isNull())
        return Permission::denied(QStringLiteral("User is already in Room"));
    return Permission::granted();
}
