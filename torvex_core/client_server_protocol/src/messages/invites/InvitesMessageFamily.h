#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Inviting a user into a room: the requests, their responses and the events.
class InvitesMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
