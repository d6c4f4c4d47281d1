#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that tell how far the work on an attachment's file has got.
class AttachmentProgressMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
