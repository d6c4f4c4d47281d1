#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// User search, the setting and fetching of user pictures, and the picture checksums.
class UserSearchMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
