#pragma once

namespace client_server_protocol {

class MessageClassRegistry;

// Replacing the permission sets kept besides the basic ones: personal (per room or global) and room-specific.
class PermissionSettingsMessageFamily
{
public:
    static void registerInto(MessageClassRegistry &registry);
};

} // namespace client_server_protocol
