#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Answering and ending one-to-one calls, and the events that tell the parties about them.
class CallSignallingMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
