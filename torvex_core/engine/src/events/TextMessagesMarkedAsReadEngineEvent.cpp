/*
 * Stores the user's id; the text stays the base class's form.
 */
#include "events/TextMessagesMarkedAsReadEngineEvent.h"

TextMessagesMarkedAsReadEngineEvent::TextMessagesMarkedAsReadEngineEvent(qint64 userId)
    : m_userId(userId)
{
}
