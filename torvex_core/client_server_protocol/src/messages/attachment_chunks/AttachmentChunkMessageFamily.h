#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that create an attachment and move its file up and down in chunks.
class AttachmentChunkMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
