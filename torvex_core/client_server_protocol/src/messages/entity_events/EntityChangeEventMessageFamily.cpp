/*
 * Enters the events about attachments, text messages, user pictures and user sessions into the
 * registry passed in. Attachments and sessions have created, updated and deleted events here, text
 * messages only created and updated ones, and pictures a single changed event.
 */
#include "messages/entity_events/EntityChangeEventMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/entity_events/AttachmentCreatedEvent.h"
#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/AttachmentUpdatedEvent.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "messages/entity_events/TextMessageUpdatedEvent.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "messages/entity_events/UserSessionCreatedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "messages/entity_events/UserSessionInfoUpdatedEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void EntityChangeEventMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // add() is instantiated for each class, so the headers above must give the full class and not
    // just a forward declaration.
    registry.add<AttachmentCreatedEvent>();
    registry.add<AttachmentUpdatedEvent>();
    registry.add<AttachmentDeletedEvent>();
    registry.add<TextMessageCreatedEvent>();
    registry.add<TextMessageUpdatedEvent>();
    registry.add<UserPictureChangedEvent>();
    registry.add<UserSessionCreatedEvent>();
    registry.add<UserSessionDeletedEvent>();
    registry.add<UserSessionInfoUpdatedEvent>();
}

} // namespace client_server_protocol
