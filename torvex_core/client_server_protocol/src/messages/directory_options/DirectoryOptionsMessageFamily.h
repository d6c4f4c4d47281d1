#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Reading and replacing the directory-server options, and forcing a user to change the password.
class DirectoryOptionsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
