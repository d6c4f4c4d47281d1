/*
 * Stores the ids of the user and the room of a new relation and prints both.
 */
#include "events/UserToRoomRelationCreatedEngineEvent.h"

#include "events/EngineEventText.h"

// Both ids are qint64, so a swapped call compiles: user first, room second.
UserToRoomRelationCreatedEngineEvent::UserToRoomRelationCreatedEngineEvent(qint64 userId, qint64 roomId)
    : m_userId(userId)
    , m_roomId(roomId)
{
}

QString UserToRoomRelationCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_userId"), m_userId);
    text.addId(QStringLiteral("m_roomId"), m_roomId);
    return text.toString();
}
