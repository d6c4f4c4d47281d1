/*
 * Copies an account's fields out for editing and builds a new account from them.
 */
#include "impl/handlers/users/UserChange.h"

#include "services/ServerClock.h"
#include "users/User.h"

namespace network_message_processor_impl {

UserChange::UserChange(const User &stored)
    : userId(stored.userId())
    , userName(stored.userName())
    , passwordHash(stored.passwordHash())
    , status(stored.status())
    , isAdmin(stored.isAdmin())
    , properties(stored.properties())
    , createdUtcMillis(stored.createdUtcMillis())
{
}

// The modification time is read from the clock at each call; the id and creation time pass through
// unless a handler altered them.
User UserChange::toUser() const
{
    return User(userId, userName, passwordHash, status, isAdmin, properties, createdUtcMillis,
                ServerClock::utcMillis());
}

} // namespace network_message_processor_impl
