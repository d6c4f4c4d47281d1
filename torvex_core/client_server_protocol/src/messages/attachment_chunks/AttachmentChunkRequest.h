#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for one piece of an attachment's file: the bytes at an offset, at most the given length.
class AttachmentChunkRequest final : public Request
{
public:
    // The length asked for by clients that do not send one.
    static constexpr qint32 defaultDataChunkLength = 1024000;

    AttachmentChunkRequest();
    AttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 dataChunkOffset, qint32 dataChunkLength);

    static AttachmentChunkRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 dataChunkOffset() const { return m_dataChunkOffset; }
    qint32 dataChunkLength() const { return m_dataChunkLength; }

private:
    qint64 m_attachmentId = 0;
    qint64 m_dataChunkOffset = 0;
    qint32 m_dataChunkLength = 0;
};

} // namespace client_server_protocol
