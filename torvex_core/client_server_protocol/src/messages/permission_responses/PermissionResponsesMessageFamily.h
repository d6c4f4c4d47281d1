#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The responses that return the basic permission sets, and the renewed Web API access token.
class PermissionResponsesMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
