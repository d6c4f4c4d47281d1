#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks how much of an attachment's file the server holds, so that an upload can resume.
class AttachmentFileInfoRequest final : public Request
{
public:
    AttachmentFileInfoRequest();
    AttachmentFileInfoRequest(qint32 requestId, qint64 attachmentId);

    static AttachmentFileInfoRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    qint64 m_attachmentId = 0;
};

} // namespace client_server_protocol
