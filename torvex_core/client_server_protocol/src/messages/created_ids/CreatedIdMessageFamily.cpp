/*
 * Adds the four responses that carry a created or changed id to the caller's registry.
 */
#include "messages/created_ids/CreatedIdMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/created_ids/CreatePrivateRoomResponse.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/created_ids/UpdateTextMessageResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Keeps no state of its own; the result lies wholly in the registry. A further response class of
// this kind needs its own include and add line here.
void CreatedIdMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<CreatePublicRoomResponse>();
    registry.add<CreatePrivateRoomResponse>();
    registry.add<CreateTextMessageResponse>();
    registry.add<UpdateTextMessageResponse>();
}

} // namespace client_server_protocol
