#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Registering a session's VoIP device token and push notification key.
class DevicesMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
