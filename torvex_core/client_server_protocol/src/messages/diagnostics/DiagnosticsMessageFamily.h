#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that ask about the server's health and the sessions' intercom and ping figures, simulate a
// crash, start a call and announce the end of a screen sharing.
class DiagnosticsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
