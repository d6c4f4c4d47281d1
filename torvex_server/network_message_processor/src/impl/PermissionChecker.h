#pragma once

#include "Permission.h"
#include "core/NetworkMessage.h"

class Engine;

namespace network_message_processor_impl {

// Whether a logged-in user may perform the operation of one message, decided by the rule of its type; what it
// does not know is denied. Built on the spot for one check.
class PermissionChecker
{
public:
    PermissionChecker(qint64 userId, Engine *engine);

    Permission checkPermission(const client_server_protocol::NetworkMessage &networkMessage) const;

    // Whether the type has a rule of its own; every other type is denied as unexpected.
    static bool hasRule(client_server_protocol::NetworkMessageType type);

private:
    const qint64 m_userId;
    Engine *const m_engine;
};

} // namespace network_message_processor_impl
