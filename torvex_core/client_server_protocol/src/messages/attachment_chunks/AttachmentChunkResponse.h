#pragma once

#include "core/Response.h"

#include <QByteArray>

namespace client_server_protocol {

// One piece of an attachment's file on its way down: the bytes read at an offset, or the error of the read.
class AttachmentChunkResponse final : public Response
{
public:
    AttachmentChunkResponse();
    AttachmentChunkResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId, qint64 offset,
                            const QByteArray &data);

    static AttachmentChunkResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 offset() const { return m_offset; }
    const QByteArray &data() const { return m_data; }

private:
    qint64 m_attachmentId = 0;
    qint64 m_offset = 0;
    QByteArray m_data;
};

} // namespace client_server_protocol
