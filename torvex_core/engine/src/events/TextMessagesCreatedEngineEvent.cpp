/*
 * Copies the set of messages and the flag into the event and prints both.
 */
#include "events/TextMessagesCreatedEngineEvent.h"

#include "events/EngineEventText.h"

TextMessagesCreatedEngineEvent::TextMessagesCreatedEngineEvent(const TextMessageSet &textMessages, bool isNewlyCreated)
    : m_textMessages(textMessages)
    , m_isNewlyCreated(isNewlyCreated)
{
}

QString TextMessagesCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    // The whole set becomes one field, so the text's length depends on the set's own toString().
    text.addText(QStringLiteral("m_textMessages"), m_textMessages.toString());
    text.addBool(QStringLiteral("m_isNewlyCreated"), m_isNewlyCreated);
    return text.toString();
}
