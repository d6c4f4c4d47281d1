#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Fetching and deleting the crash reports of the server process.
class CrashReportsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
