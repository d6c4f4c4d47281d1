/*
 * Copies the deleted message; the text stays the base class's form.
 */
#include "events/TextMessageDeletedEngineEvent.h"

TextMessageDeletedEngineEvent::TextMessageDeletedEngineEvent(const TextMessage &deletedTextMessage)
    : m_deletedTextMessage(deletedTextMessage)
{
}
