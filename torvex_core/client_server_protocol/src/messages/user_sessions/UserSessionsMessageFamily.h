#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Listing a user's sessions and ending one of them.
class UserSessionsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
