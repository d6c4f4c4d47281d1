#pragma once

#include "messages/relay/TypingStateBroadcast.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Passes a user's own typing state to the room's other connections; one that speaks for another user is
// dropped.
class TypingStateBroadcastHandler
{
public:
    using Message = client_server_protocol::TypingStateBroadcast;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
