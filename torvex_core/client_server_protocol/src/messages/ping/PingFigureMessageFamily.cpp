/*
 * Adds the two ping reply classes to the registry that the caller passes in; the family itself
 * keeps no state.
 */
#include "messages/ping/PingFigureMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/ping/PingScoresResponse.h"
#include "messages/ping/PingTimesResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void PingFigureMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<PingTimesResponse>();
    registry.add<PingScoresResponse>();
}

} // namespace client_server_protocol
