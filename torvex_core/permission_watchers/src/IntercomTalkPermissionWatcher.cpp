/*
 * Binds talking to the room permission m_canIntercomTalk; intercomPermissionsOfUser filters the
 * rooms to stream audio to with it.
 */
#include "IntercomTalkPermissionWatcher.h"

IntercomTalkPermissionWatcher::IntercomTalkPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                             QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canIntercomTalk, roomId, userId, engine, parent)
{
}
