#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// One piece of an attachment's file on its way up, with the offset at which its bytes belong.
class AppendAttachmentChunkRequest final
    : public FieldsRequest<AppendAttachmentChunkRequest, NetworkMessageType::AppendAttachmentChunkRequest,
                           qint64, qint64, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_attachmentId", "m_chunkOffset", "m_chunkData.size()"},
                                        .printsRequestId = true};

    qint64 attachmentId() const { return field<0>(); }
    qint64 chunkOffset() const { return field<1>(); }
    const QByteArray &chunkData() const { return field<2>(); }
};

} // namespace client_server_protocol
