/*
 * Hands the shared room permission watcher a member pointer to m_canSendNudge as the permission to
 * watch.
 */
#include "CanSendNudgePermissionWatcher.h"

CanSendNudgePermissionWatcher::CanSendNudgePermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                             QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canSendNudge, roomId, userId, engine, parent)
{
}
