/*
 * Stores the user and the room of a deleted relation with the users to notify, and prints all
 * three.
 */
#include "events/UserToRoomRelationDeletedEngineEvent.h"

#include "events/EngineEventText.h"

UserToRoomRelationDeletedEngineEvent::UserToRoomRelationDeletedEngineEvent(qint64 userId, qint64 roomId,
                                                                           const QList<qint64> &usersToNotify)
    : m_userId(userId)
    , m_roomId(roomId)
    , m_usersToNotify(usersToNotify)
{
}

QString UserToRoomRelationDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_userId"), m_userId);
    text.addId(QStringLiteral("m_roomId"), m_roomId);
    // Lists the ids themselves, without blanks; with no one to notify the field reads "{}".
    text.addIdsWithoutBlanks(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return text.toString();
}
