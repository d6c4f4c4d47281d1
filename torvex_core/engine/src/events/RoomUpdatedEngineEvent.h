#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A room was stored with new values.
class RoomUpdatedEngineEvent : public TypedEngineEvent<EngineEventType::RoomUpdatedEngineEvent>
{
public:
    explicit RoomUpdatedEngineEvent(qint64 roomId);

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};
