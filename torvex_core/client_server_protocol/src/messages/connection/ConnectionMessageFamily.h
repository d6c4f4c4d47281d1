#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that open, keep and close a connection and its session.
class ConnectionMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
