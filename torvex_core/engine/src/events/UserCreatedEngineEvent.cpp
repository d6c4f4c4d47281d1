/*
 * Stores the user's id; the text stays the base class's form.
 */
#include "events/UserCreatedEngineEvent.h"

UserCreatedEngineEvent::UserCreatedEngineEvent(qint64 userId)
    : m_userId(userId)
{
}
