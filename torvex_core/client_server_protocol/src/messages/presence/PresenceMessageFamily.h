#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The presence statuses and intercom summaries that clients ask for.
class PresenceMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
