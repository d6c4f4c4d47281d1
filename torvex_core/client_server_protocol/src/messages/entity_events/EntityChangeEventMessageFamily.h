#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Events that tell connected clients that messenger data or a user session changed.
class EntityChangeEventMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
