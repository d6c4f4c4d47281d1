/*
 * Binds listening to the room permission m_canIntercomListen; intercomPermissionsOfUser filters
 * the rooms to receive audio from with it.
 */
#include "IntercomListenPermissionWatcher.h"

IntercomListenPermissionWatcher::IntercomListenPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                                 QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canIntercomListen, roomId, userId, engine, parent)
{
}
