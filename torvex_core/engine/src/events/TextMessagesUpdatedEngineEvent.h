#pragma once

#include "events/TypedEngineEvent.h"
#include "sets/TextMessageSet.h"

// Text messages were stored with new values.
class TextMessagesUpdatedEngineEvent : public TypedEngineEvent<EngineEventType::TextMessagesUpdatedEngineEvent>
{
public:
    // textMessages: as stored now.
    // oldTextMessages: the same messages as they were before.
    TextMessagesUpdatedEngineEvent(const TextMessageSet &textMessages, const TextMessageSet &oldTextMessages);

    const TextMessageSet &textMessages() const { return m_textMessages; }
    const TextMessageSet &oldTextMessages() const { return m_oldTextMessages; }

    QString toString() const override;

private:
    TextMessageSet m_textMessages;
    TextMessageSet m_oldTextMessages;
};
