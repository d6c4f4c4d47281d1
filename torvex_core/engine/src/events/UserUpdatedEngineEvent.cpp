/*
 * Copies both users into the event, so later changes don't reach it.
 */
#include "events/UserUpdatedEngineEvent.h"

UserUpdatedEngineEvent::UserUpdatedEngineEvent(const User &user, const User &oldUser)
    : m_user(user)
    , m_oldUser(oldUser)
{
}
