#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A user became a member of a room.
class UserToRoomRelationCreatedEngineEvent
    : public TypedEngineEvent<EngineEventType::UserToRoomRelationCreatedEngineEvent>
{
public:
    UserToRoomRelationCreatedEngineEvent(qint64 userId, qint64 roomId);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};
