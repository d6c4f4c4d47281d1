#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Hands the server the checksum of an attachment's file as the client computed it, as raw bytes.
class SetAttachmentFileChecksumRequest final : public Request
{
public:
    SetAttachmentFileChecksumRequest();
    SetAttachmentFileChecksumRequest(qint32 requestId, qint64 attachmentId, const QByteArray &attachmentFileChecksum);

    static SetAttachmentFileChecksumRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &attachmentFileChecksum() const { return m_attachmentFileChecksum; }

private:
    qint64 m_attachmentId = 0;
    QByteArray m_attachmentFileChecksum;
};

} // namespace client_server_protocol
