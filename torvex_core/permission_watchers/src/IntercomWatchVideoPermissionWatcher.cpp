/*
 * Binds watching to the room permission m_canIntercomWatchVideo; intercomPermissionsOfUser filters
 * the rooms to receive camera video from with it.
 */
#include "IntercomWatchVideoPermissionWatcher.h"

IntercomWatchVideoPermissionWatcher::IntercomWatchVideoPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                                         QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canIntercomWatchVideo, roomId, userId, engine, parent)
{
}
