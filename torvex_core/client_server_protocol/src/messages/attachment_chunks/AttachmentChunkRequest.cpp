/*
 * Carries a request for a piece of an attachment's file to and from an argument list: request id,
 * attachment id, offset and length. The length may be missing on reading but is always written, so
 * a message read from three items is written back with four.
 */
#include "messages/attachment_chunks/AttachmentChunkRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentChunkRequest::AttachmentChunkRequest()
    : Request(NetworkMessageType::AttachmentChunkRequest)
{
}

AttachmentChunkRequest::AttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 dataChunkOffset,
                                               qint32 dataChunkLength)
    : Request(NetworkMessageType::AttachmentChunkRequest, requestId)
    , m_attachmentId(attachmentId)
    , m_dataChunkOffset(dataChunkOffset)
    , m_dataChunkLength(dataChunkLength)
{
}

AttachmentChunkRequest AttachmentChunkRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 attachmentId = 0;
    qint64 dataChunkOffset = 0;
    // Stays in force when the list has no fourth item: the items 7, 42, 2048000 ask for 1024000
    // bytes from offset 2048000.
    qint32 dataChunkLength = defaultDataChunkLength;
    // The count is tested before the fourth item is fetched, so a missing length is accepted while
    // one that is present but unreadable rejects the request.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &attachmentId) && args.getInt64(2, &dataChunkOffset)
          && (args.count() <= 3 || args.getInt32(3, &dataChunkLength)))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentChunkRequest();
    }
    return AttachmentChunkRequest(requestId, attachmentId, dataChunkOffset, dataChunkLength);
}

ArgList AttachmentChunkRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    args.addInt64(m_dataChunkOffset);
    args.addInt32(m_dataChunkLength);
    return args;
}

QString AttachmentChunkRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.addInt64(QStringLiteral("m_dataChunkOffset"), m_dataChunkOffset);
    builder.addInt(QStringLiteral("m_dataChunkLength"), m_dataChunkLength);
    return builder.toString();
}

} // namespace client_server_protocol
