#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that post, change, delete and broadcast text messages and manage their attachments.
class TextAndAttachmentMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
