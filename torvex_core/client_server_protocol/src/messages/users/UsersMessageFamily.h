#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that create, rename, import, promote and suspend users and change their passwords and fields.
class UsersMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
