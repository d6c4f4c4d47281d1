#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Stores the thumbnail image of an attachment on the server. Only clients send it, so fromArgs alone builds it.
class SetAttachmentThumbnailRequest final : public Request
{
public:
    SetAttachmentThumbnailRequest();

    static SetAttachmentThumbnailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the null flag as a pair of its own, also for the null request.
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

private:
    SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId, const QByteArray &thumbnailImageData);

    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;
};

} // namespace client_server_protocol
