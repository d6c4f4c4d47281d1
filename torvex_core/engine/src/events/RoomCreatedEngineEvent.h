#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A room was created.
class RoomCreatedEngineEvent : public TypedEngineEvent<EngineEventType::RoomCreatedEngineEvent>
{
public:
    explicit RoomCreatedEngineEvent(qint64 roomId);

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};
