/*
 * Membership alone decides: a stored relation between user and room grants, and there is no
 * exemption for administrators. The denial's text is built from both ids.
 */
#include "ReadRoomContentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "rooms/UserToRoomRelation.h"

ReadRoomContentPermissionWatcher::ReadRoomContentPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                                   QObject *parent)
    : ArgumentPermissionWatcher(roomId, userId, engine, parent)
{
    recompute();
}

Permission ReadRoomContentPermissionWatcher::determinePermission() const
{
    if (findRelation(userId(), roomId()).isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), roomId()));
    return Permission::granted();
}
