#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The server's side of the synchronisation of attachments and text messages: summary checksums, pages,
// id-to-last-modified maps and the attachments asked for.
class ListingMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
