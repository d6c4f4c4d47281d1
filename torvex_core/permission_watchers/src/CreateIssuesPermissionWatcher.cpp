/*
 * Binds the issue rule to the room permission m_canCreateIssues and supplies the denial text for
 * discussions. CreateTextMessagePermissionWatcher asks it about messages of type Issue.
 */
#include "CreateIssuesPermissionWatcher.h"

CreateIssuesPermissionWatcher::CreateIssuesPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                                             Engine *engine, QObject *parent)
    : TopLevelRoomPermissionKeyWatcher(&RoomPermissions::m_canCreateIssues,
                                       QStringLiteral("Creating issues in discussion is forbidden"), roomId,
                                       isInDiscussion, userId, engine, parent)
{
}
