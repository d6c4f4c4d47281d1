#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Whether the server holds an attachment's file and how many of its bytes so far; carries no error item (an unknown
// attachment is answered with false and 0).
class AttachmentFileInfoResponse final
    : public FieldsReply<AttachmentFileInfoResponse,
                         NetworkMessageType::AttachmentFileInfoResponse, qint64, bool, qint64>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<3> form{.labels = {"m_attachmentId", "m_isFileExistOnServer", "m_uploadedPartSize"},
                                        .printsError = true};

    qint64 attachmentId() const { return field<0>(); }
    bool isFileExistOnServer() const { return field<1>(); }
    qint64 uploadedPartSize() const { return field<2>(); }
};

} // namespace client_server_protocol
