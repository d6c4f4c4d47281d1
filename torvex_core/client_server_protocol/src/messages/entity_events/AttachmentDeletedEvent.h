#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the members of a room that an attachment was deleted.
class AttachmentDeletedEvent final
    : public FieldsEvent<AttachmentDeletedEvent, NetworkMessageType::AttachmentDeletedEvent, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_attachmentId"}};

    qint64 attachmentId() const { return field<0>(); }
};

} // namespace client_server_protocol
