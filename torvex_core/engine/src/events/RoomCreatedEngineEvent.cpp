/*
 * Holds just the room's id, so the text shows nothing else of the room.
 */
#include "events/RoomCreatedEngineEvent.h"

#include "events/EngineEventText.h"

RoomCreatedEngineEvent::RoomCreatedEngineEvent(qint64 roomId)
    : m_roomId(roomId)
{
}

QString RoomCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_roomId"), m_roomId);
    return text.toString();
}
