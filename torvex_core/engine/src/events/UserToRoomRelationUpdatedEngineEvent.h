#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A member's relation to a room was stored with new values.
class UserToRoomRelationUpdatedEngineEvent
    : public TypedEngineEvent<EngineEventType::UserToRoomRelationUpdatedEngineEvent>
{
public:
    UserToRoomRelationUpdatedEngineEvent(qint64 userId, qint64 roomId);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};
