#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The rooms and users that a client fetches by their ids.
class ByIdsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
