#pragma once

#include "core/Response.h"

#include <QByteArray>

namespace client_server_protocol {

// The thumbnail image of an attachment as the file store holds it; empty when it cannot be read, and the error
// then says why.
class AttachmentThumbnailResponse final : public Response
{
public:
    AttachmentThumbnailResponse();
    AttachmentThumbnailResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                                const QByteArray &thumbnailImageData);

    static AttachmentThumbnailResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

private:
    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;
};

} // namespace client_server_protocol
