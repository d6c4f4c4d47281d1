#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The events that announce a new basic permission set or a new server-wide option record.
class ChangeEventsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
