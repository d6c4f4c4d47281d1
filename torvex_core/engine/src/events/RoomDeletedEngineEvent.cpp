/*
 * Copies the room's id, the deleted attachments' ids and the users to notify, and prints a summary
 * of them.
 */
#include "events/RoomDeletedEngineEvent.h"

#include "events/EngineEventText.h"

RoomDeletedEngineEvent::RoomDeletedEngineEvent(qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds,
                                               const QList<qint64> &usersToNotify)
    : m_roomId(roomId)
    , m_deletedAttachmentIds(deletedAttachmentIds)
    , m_usersToNotify(usersToNotify)
{
}

QString RoomDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_roomId"), m_roomId);
    // Prints the number of ids, not the ids: three attachments show as 3, however large their ids
    // are.
    text.addId(QStringLiteral("m_deletedAttachmentIds.size()"), m_deletedAttachmentIds.size());
    text.addIdsWithBlanks(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return text.toString();
}
