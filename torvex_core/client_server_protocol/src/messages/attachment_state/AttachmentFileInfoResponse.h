#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Whether the server holds an attachment's file and how many of its bytes so far; carries no error item (an
// unknown attachment is answered with false and 0).
class AttachmentFileInfoResponse final : public Response
{
public:
    AttachmentFileInfoResponse();
    AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId, bool isFileExistOnServer,
                               qint64 uploadedPartSize);

    static AttachmentFileInfoResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    bool isFileExistOnServer() const { return m_isFileExistOnServer; }
    qint64 uploadedPartSize() const { return m_uploadedPartSize; }

private:
    qint64 m_attachmentId = 0;
    bool m_isFileExistOnServer = false;
    qint64 m_uploadedPartSize = 0;
};

} // namespace client_server_protocol
