#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The bulk answers by which a client synchronises users, rooms and room histories.
class ChartPageMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
