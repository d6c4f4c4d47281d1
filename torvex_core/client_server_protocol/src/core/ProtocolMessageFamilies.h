#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The one place that lists the families of message classes; each family adds its own classes.
class ProtocolMessageFamilies
{
public:
    static void registerAll(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
