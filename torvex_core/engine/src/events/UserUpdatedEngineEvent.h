#pragma once

#include "events/TypedEngineEvent.h"
#include "users/User.h"

// A user was stored with new values.
class UserUpdatedEngineEvent : public TypedEngineEvent<EngineEventType::UserUpdatedEngineEvent>
{
public:
    // user: the user as stored by the update.
    // oldUser: the user as it was before.
    UserUpdatedEngineEvent(const User &user, const User &oldUser);

    const User &user() const { return m_user; }
    const User &oldUser() const { return m_oldUser; }

private:
    User m_user;
    User m_oldUser;
};
