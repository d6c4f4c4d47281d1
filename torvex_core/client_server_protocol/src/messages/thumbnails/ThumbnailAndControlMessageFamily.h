#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Attachment thumbnails, the user's intercom rooms, remote-control grants and nudges.
class ThumbnailAndControlMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
