#include "messages/entity_events/EntityChangeEventMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void EntityChangeEventMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<AttachmentDeletedEvent>();
    registry.add<UserSessionDeletedEvent>();
}

} // namespace client_server_protocol
