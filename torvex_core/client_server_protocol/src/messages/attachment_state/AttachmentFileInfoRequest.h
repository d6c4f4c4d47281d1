#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks how much of an attachment's file the server holds, so that an upload can resume.
class AttachmentFileInfoRequest final
    : public FieldsRequest<AttachmentFileInfoRequest, NetworkMessageType::AttachmentFileInfoRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_attachmentId"}, .printsRequestId = true};

    qint64 attachmentId() const { return field<0>(); }
};

} // namespace client_server_protocol
