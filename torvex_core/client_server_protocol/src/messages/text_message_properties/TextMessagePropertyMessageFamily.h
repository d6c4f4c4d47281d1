#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// The requests that change one property of an existing text message, and their answers.
class TextMessagePropertyMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
