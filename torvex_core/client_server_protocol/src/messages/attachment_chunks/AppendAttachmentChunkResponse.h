#pragma once

#include "core/Response.h"
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

namespace client_server_protocol {

// The outcome of appending one chunk. The outcome travels in the chunk error alone: the error slot of the head
// is always written empty and dropped on reading.
// Hand-written: an empty error slot, and a chunk error that a list may leave out.
class AppendAttachmentChunkResponse final : public Response
{
public:
    AppendAttachmentChunkResponse();
    AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId, AppendAttachmentChunkError error);

    static AppendAttachmentChunkResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    AppendAttachmentChunkError chunkError() const { return m_error; }

private:
    qint64 m_attachmentId = 0;
    AppendAttachmentChunkError m_error;
};

} // namespace client_server_protocol
