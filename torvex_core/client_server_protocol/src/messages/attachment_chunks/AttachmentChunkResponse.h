#pragma once

#include "core/FieldsResponse.h"

namespace client_server_protocol {

// One piece of an attachment's file on its way down: the bytes read at an offset, or the error of the read.
class AttachmentChunkResponse final
    : public FieldsResponse<AttachmentChunkResponse,
                            NetworkMessageType::AttachmentChunkResponse, qint64, qint64, QByteArray>
{
public:
    using FieldsResponse::FieldsResponse;

    static constexpr FieldsForm<3> form{.labels = {"m_attachmentId", "m_offset", "m_data.size()"}};

    qint64 attachmentId() const { return field<0>(); }
    qint64 offset() const { return field<1>(); }
    const QByteArray &data() const { return field<2>(); }
};

} // namespace client_server_protocol
