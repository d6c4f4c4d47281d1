#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for one piece of an attachment's file: the bytes at an offset, at most the given length.
class AttachmentChunkRequest final
    : public FieldsRequest<AttachmentChunkRequest, NetworkMessageType::AttachmentChunkRequest, qint64, qint64, qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    // The length asked for by clients that do not send one.
    static constexpr qint32 defaultDataChunkLength = 1024000;

    static constexpr FieldsForm<3> form{.labels = {"m_attachmentId", "m_dataChunkOffset", "m_dataChunkLength"},
                                        .printsRequestId = true,
                                        .lastFieldOptional = true,
                                        .lastFieldDefault = defaultDataChunkLength};

    qint64 attachmentId() const { return field<0>(); }
    qint64 dataChunkOffset() const { return field<1>(); }
    qint32 dataChunkLength() const { return field<2>(); }
};

} // namespace client_server_protocol
