#pragma once

#include <QList>

class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// The sessions of every user who shares a room with the user, the user's own included, in the pool's order
// per user.
QList<UserSession *> mutualRoomUserSessions(const TorvexServer *server, qint64 userId);

} // namespace network_message_processor_impl
