#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Events of presence, intercom, remote control and deleted messages, and the test mail.
class StatusEventMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
