/*
 * Binds sending camera video to the room permission m_canIntercomStreamVideo;
 * intercomPermissionsOfUser filters the rooms to stream the camera to with it.
 */
#include "IntercomStreamVideoPermissionWatcher.h"

IntercomStreamVideoPermissionWatcher::IntercomStreamVideoPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                                           QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canIntercomStreamVideo, roomId, userId, engine, parent)
{
}
