#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the thumbnail image of an attachment. Only clients send it, so fromArgs alone builds it.
class AttachmentThumbnailRequest final : public Request
{
public:
    AttachmentThumbnailRequest();

    static AttachmentThumbnailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId);

    qint64 m_attachmentId = 0;
};

} // namespace client_server_protocol
