/*
 * Carries a piece of an attachment's file to and from an argument list: request id, error bytes,
 * attachment id, offset and data. The offset travels with the data, so a receiver can place the
 * piece without recalling what it asked for.
 */
#include "messages/attachment_chunks/AttachmentChunkResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

AttachmentChunkResponse::AttachmentChunkResponse()
    : Response(NetworkMessageType::AttachmentChunkResponse)
{
}

AttachmentChunkResponse::AttachmentChunkResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                                                 qint64 offset, const QByteArray &data)
    : Response(NetworkMessageType::AttachmentChunkResponse, requestId, error)
    , m_attachmentId(attachmentId)
    , m_offset(offset)
    , m_data(data)
{
}

AttachmentChunkResponse AttachmentChunkResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 attachmentId = it.readInt64();
    const qint64 offset = it.readInt64();
    const QByteArray data = it.readByteArray();
    // Checked once after all five reads, so a list that breaks off before the data gives a
    // default-constructed response, not one with empty data.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentChunkResponse();
    }
    return AttachmentChunkResponse(requestId, error, attachmentId, offset, data);
}

ArgList AttachmentChunkResponse::toArgs() const
{
    ArgList args = headArgs();
    // The id and the offset are both Int64, so a swap here would pass fromArgs unnoticed and
    // exchange their values.
    args.addInt64(m_attachmentId);
    args.addInt64(m_offset);
    args.addByteArray(m_data);
    return args;
}

QString AttachmentChunkResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.addInt64(QStringLiteral("m_offset"), m_offset);
    // Prints the byte count only, which keeps file contents out of the text.
    builder.addInt64(QStringLiteral("m_data.size()"), m_data.size());
    return builder.toString();
}

} // namespace client_server_protocol
