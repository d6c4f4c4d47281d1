/*
 * Binds the meeting rule to the room permission m_canCreateMeetings and supplies the denial text
 * for discussions. CreateTextMessagePermissionWatcher asks it about messages of type Meeting.
 */
#include "CreateMeetingsPermissionWatcher.h"

CreateMeetingsPermissionWatcher::CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                                                 Engine *engine, QObject *parent)
    : TopLevelRoomPermissionKeyWatcher(&RoomPermissions::m_canCreateMeetings,
                                       QStringLiteral("Creating meetings in discussion is forbidden"), roomId,
                                       isInDiscussion, userId, engine, parent)
{
}
