#include "core/ProtocolMessageFamilies.h"

#include "messages/connection/ConnectionMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
