#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The answer to a login request.
class LoginResponseMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
