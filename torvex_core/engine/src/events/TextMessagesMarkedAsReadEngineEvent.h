#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// Text messages were marked as read on a user's behalf.
class TextMessagesMarkedAsReadEngineEvent
    : public TypedEngineEvent<EngineEventType::TextMessagesMarkedAsReadEngineEvent>
{
public:
    explicit TextMessagesMarkedAsReadEngineEvent(qint64 userId);

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId;
};
