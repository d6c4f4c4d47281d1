#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that read and replace the basic permission sets of the server.
class BasicPermissionMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
