/*
 * Holds just the room's id; the new values themselves are not part of the event.
 */
#include "events/RoomUpdatedEngineEvent.h"

#include "events/EngineEventText.h"

RoomUpdatedEngineEvent::RoomUpdatedEngineEvent(qint64 roomId)
    : m_roomId(roomId)
{
}

QString RoomUpdatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_roomId"), m_roomId);
    return text.toString();
}
