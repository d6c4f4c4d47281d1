/*
 * Copies the user's id, the deleted attachments' ids and the users to notify, and prints a summary
 * of them.
 */
#include "events/UserDeletedEngineEvent.h"

#include "events/EngineEventText.h"

UserDeletedEngineEvent::UserDeletedEngineEvent(qint64 userId, const FlatSet<qint64> &deletedAttachmentIds,
                                               const QList<qint64> &usersToNotify)
    : m_userId(userId)
    , m_deletedAttachmentIds(deletedAttachmentIds)
    , m_usersToNotify(usersToNotify)
{
}

QString UserDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_userId"), m_userId);
    text.addId(QStringLiteral("m_deletedAttachmentIds.size()"), m_deletedAttachmentIds.size());
    // Written without blanks, as "{3,7}", while RoomDeletedEngineEvent prints its list with them,
    // as "{3, 7}".
    text.addIdsWithoutBlanks(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return text.toString();
}
