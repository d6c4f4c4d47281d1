#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages by which a person without an account registers one, before login.
class RegistrationMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
