#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Sent by the uploading client while it hashes the file on its side; the server forwards it as read to the
// attachment's room.
class AttachmentChecksumCalculationProgressBroadcast final
    : public FieldsEvent<AttachmentChecksumCalculationProgressBroadcast,
                         NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_numberOfBytesDone"}};

    qint64 attachmentId() const { return field<0>(); }
    qint64 numberOfBytesDone() const { return field<1>(); }
};

} // namespace client_server_protocol
