#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The responses that return the id of the entity their request created or changed.
class CreatedIdMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
