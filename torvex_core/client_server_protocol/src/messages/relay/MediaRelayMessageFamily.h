#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Short-lived traffic that the server relays or consumes without storing it: camera snapshots, typing states,
// the end of a screen sharing, audio frames, video-frame confirmations and remote input.
class MediaRelayMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
