#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the thumbnail image of an attachment. Only clients send it.
class AttachmentThumbnailRequest final
    : public FieldsRequest<AttachmentThumbnailRequest, NetworkMessageType::AttachmentThumbnailRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_attachmentId"}, .printsRequestId = true};

    qint64 attachmentId() const { return field<0>(); }
};

} // namespace client_server_protocol
