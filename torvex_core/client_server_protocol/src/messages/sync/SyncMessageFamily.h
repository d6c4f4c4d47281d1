#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The read-only requests by which a client fills and refreshes its copies of the data, and the two responses
// that return text messages.
class SyncMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
