#include "messages/presence/PresenceMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void PresenceMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<PresenceStatusesRequest>();
}

} // namespace client_server_protocol
