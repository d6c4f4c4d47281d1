/*
 * Puts the rule for a single room to each listed room in turn, for the same target user.
 */
#include "AddUserToPublicRoomsPermissionWatcher.h"

#include "AddUserToPublicRoomPermissionWatcher.h"

AddUserToPublicRoomsPermissionWatcher::AddUserToPublicRoomsPermissionWatcher(qint64 targetUserId,
                                                                             const QList<qint64> &roomIds,
                                                                             qint64 userId, Engine *engine,
                                                                             QObject *parent)
    : ArgumentPermissionWatcher(targetUserId, roomIds, userId, engine, parent)
{
    recompute();
}

Permission AddUserToPublicRoomsPermissionWatcher::determinePermission() const
{
    // An empty list is granted, since no room refuses.
    for (const qint64 roomId : roomIds()) {
        const Permission permission = nestedPermission<AddUserToPublicRoomPermissionWatcher>(targetUserId(), roomId);
        // The refusal is passed on with its reason. With rooms 10, 20 and 30 and a refusal for 20,
        // room 30 is not asked.
        if (!permission.isGranted())
            return permission;
    }
    return Permission::granted();
}
