#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Sent by the server to an attachment's room while it receives the file's chunks and while it hashes the stored
// file: the bytes done so far.
class AttachmentUploadProgressEvent final
    : public FieldsEvent<AttachmentUploadProgressEvent, NetworkMessageType::AttachmentUploadProgressEvent,
                        qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_numberOfBytesDone"}};

    qint64 attachmentId() const { return field<0>(); }
    qint64 numberOfBytesDone() const { return field<1>(); }
};

} // namespace client_server_protocol
