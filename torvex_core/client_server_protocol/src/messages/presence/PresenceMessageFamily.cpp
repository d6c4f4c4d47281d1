/*
 * Adds one request class and two response classes of the presence messages to the caller's
 * registry. A further presence message needs its include and its own add call here.
 */
#include "messages/presence/PresenceMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "messages/presence/UserIntercomSummariesResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void PresenceMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<PresenceStatusesRequest>();
    registry.add<PresenceStatusesResponse>();
    registry.add<UserIntercomSummariesResponse>();
}

} // namespace client_server_protocol
