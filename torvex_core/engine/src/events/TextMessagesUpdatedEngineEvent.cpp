/*
 * Stores the new and the previous states of a set of messages and prints them in that order.
 */
#include "events/TextMessagesUpdatedEngineEvent.h"

#include "events/EngineEventText.h"

// Both sets have one type, so only the argument order tells them apart: current first, old second.
TextMessagesUpdatedEngineEvent::TextMessagesUpdatedEngineEvent(const TextMessageSet &textMessages,
                                                               const TextMessageSet &oldTextMessages)
    : m_textMessages(textMessages)
    , m_oldTextMessages(oldTextMessages)
{
}

QString TextMessagesUpdatedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_textMessages"), m_textMessages.toString());
    text.addText(QStringLiteral("m_oldTextMessages"), m_oldTextMessages.toString());
    return text.toString();
}
