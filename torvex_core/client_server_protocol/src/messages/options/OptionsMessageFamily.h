#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that read and change the server-wide option records, and the test push notification.
class OptionsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
