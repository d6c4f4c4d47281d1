#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The ping times and scores of user sessions.
class PingFigureMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
