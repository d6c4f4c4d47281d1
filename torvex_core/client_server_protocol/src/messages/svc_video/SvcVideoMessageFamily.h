#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Frames of layered camera video and of shared screens, and the key-frame requests of screen viewers.
class SvcVideoMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
