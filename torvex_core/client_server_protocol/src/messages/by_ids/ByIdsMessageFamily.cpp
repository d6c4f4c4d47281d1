/*
 * Enters the answers that carry rooms and users found by id into a MessageClassRegistry; only
 * responses are added here, no requests.
 */
#include "messages/by_ids/ByIdsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/by_ids/RoomsByRoomIdsResponse.h"
#include "messages/by_ids/UsersByUserIdsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ByIdsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<RoomsByRoomIdsResponse>();
    registry.add<UsersByUserIdsResponse>();
}

} // namespace client_server_protocol
