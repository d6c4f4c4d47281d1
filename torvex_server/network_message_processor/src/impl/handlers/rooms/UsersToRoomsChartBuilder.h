#pragma once

#include "sets/UserSet.h"
#include "values/UsersToRoomsChart.h"

class Engine;

namespace network_message_processor_impl {

// The users-to-rooms chart of one user, read from the engine on the main thread.
class UsersToRoomsChartBuilder
{
public:
    UsersToRoomsChartBuilder(qint64 userId, Engine *engine);

    // The user's rooms (an administrator's too: only its own), the users it may see and every membership of
    // those rooms.
    UsersToRoomsChart build() const;
    // An active administrator sees every user; anyone else the members of its rooms and the authors of their
    // messages, and itself (a missing user is logged at Critical and left out).
    UserSet visibleUsers() const;

private:
    UserSet usersOfOwnRooms() const;

    const qint64 m_userId;
    Engine *const m_engine;
};

} // namespace network_message_processor_impl
