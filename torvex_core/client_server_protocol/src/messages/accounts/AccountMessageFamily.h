#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The responses to creating a user account and to changing its name or password.
class AccountMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
