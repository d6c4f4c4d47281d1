/*
 * Delivers a whole set of messages in one event, with one flag that applies to all of them.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "sets/TextMessageSet.h"

// Text messages were created.
class TextMessagesCreatedEngineEvent : public TypedEngineEvent<EngineEventType::TextMessagesCreatedEngineEvent>
{
public:
    TextMessagesCreatedEngineEvent(const TextMessageSet &textMessages, bool isNewlyCreated);

    const TextMessageSet &textMessages() const { return m_textMessages; }
    bool isNewlyCreated() const { return m_isNewlyCreated; }

    QString toString() const override;

private:
    TextMessageSet m_textMessages;
    // Passed through unchanged; the event draws no conclusion from it.
    bool m_isNewlyCreated;
};
