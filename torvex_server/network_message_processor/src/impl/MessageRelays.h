#pragma once

#include "core/NetworkMessage.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// The broadcasts, commands and events that a logged-in client sends for other clients, each with its relay.
class MessageRelays
{
public:
    MessageRelays() = delete;

    // False, doing nothing, for a type without a relay.
    static bool relay(const client_server_protocol::NetworkMessage &message, TorvexServer *server,
                      UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
