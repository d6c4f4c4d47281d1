/*
 * Does nothing but bind the m_canShareScreen key to the base class, which makes the decision.
 */
#include "ShareScreenPermissionWatcher.h"

ShareScreenPermissionWatcher::ShareScreenPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                           QObject *parent)
    : RoomPermissionKeyWatcher(&RoomPermissions::m_canShareScreen, roomId, userId, engine, parent)
{
}
