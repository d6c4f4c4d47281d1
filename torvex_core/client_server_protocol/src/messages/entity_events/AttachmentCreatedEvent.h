#pragma once

#include "attachments/Attachment.h"
#include "impl/AttachmentSerializer.h"
#include "messages/entity_events/EntityEvent.h"

namespace client_server_protocol {

// Tells the members of a room that an attachment was created.
class AttachmentCreatedEvent final
    : public EntityEvent<AttachmentCreatedEvent, NetworkMessageType::AttachmentCreatedEvent, Attachment,
                         AttachmentSerializer>
{
public:
    static constexpr const char *entityLabel = "m_attachment.toString()";

    using EntityEvent::EntityEvent;

    const Attachment &attachment() const { return entity(); }
};

} // namespace client_server_protocol
