#pragma once

#include "events/TypedEngineEvent.h"
#include "text_messages/TextMessage.h"

// A text message was deleted.
class TextMessageDeletedEngineEvent : public TypedEngineEvent<EngineEventType::TextMessageDeletedEngineEvent>
{
public:
    // deletedTextMessage: as read before its deletion.
    explicit TextMessageDeletedEngineEvent(const TextMessage &deletedTextMessage);

    const TextMessage &deletedTextMessage() const { return m_deletedTextMessage; }

private:
    TextMessage m_deletedTextMessage;
};
