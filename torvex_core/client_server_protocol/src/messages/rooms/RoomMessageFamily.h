#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The messages that create, rename, delete and clone rooms and change a room's members and options.
class RoomMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
