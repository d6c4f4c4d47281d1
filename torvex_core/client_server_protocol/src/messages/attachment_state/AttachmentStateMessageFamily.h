#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages by which an uploading client learns how much of a file the server holds, moves the
// attachment through its states and hands over the file's checksum.
class AttachmentStateMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
