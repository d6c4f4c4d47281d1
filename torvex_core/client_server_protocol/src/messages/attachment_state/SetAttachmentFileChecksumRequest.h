#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Hands the server the checksum of an attachment's file as the client computed it, as raw bytes.
class SetAttachmentFileChecksumRequest final
    : public FieldsRequest<SetAttachmentFileChecksumRequest,
                           NetworkMessageType::SetAttachmentFileChecksumRequest, qint64, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_attachmentId", "m_attachmentFileChecksum"},
                                        .printsMembersWhenNull = true,
                                        .hexFields = {1}};

    qint64 attachmentId() const { return field<0>(); }
    const QByteArray &attachmentFileChecksum() const { return field<1>(); }
};

} // namespace client_server_protocol
