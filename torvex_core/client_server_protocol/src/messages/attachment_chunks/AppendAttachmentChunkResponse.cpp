/*
 * Carries the outcome of appending a chunk to and from an argument list: request id, an unused
 * error slot, attachment id and the chunk error. The general ResponseError stays
 * default-constructed, so a receiver must look at the chunk error.
 */
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

AppendAttachmentChunkResponse::AppendAttachmentChunkResponse()
    : Response(NetworkMessageType::AppendAttachmentChunkResponse)
{
}

AppendAttachmentChunkResponse::AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId,
                                                             AppendAttachmentChunkError error)
    : Response(NetworkMessageType::AppendAttachmentChunkResponse, requestId, ResponseError())
    , m_attachmentId(attachmentId)
    , m_error(error)
{
}

AppendAttachmentChunkResponse AppendAttachmentChunkResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // Read only to step past the error slot; without this call the attachment id would be read
    // from the wrong item.
    it.readByteArray();
    const qint64 attachmentId = it.readInt64();
    AppendAttachmentChunkError error;
    // A list of three items is accepted and leaves the error default-constructed. A fourth item
    // that cannot be read still fails the whole message, and its number never reaches fromInt.
    if (it.hasNext()) {
        const qint8 number = it.readInt8();
        if (!it.hasError())
            error = AppendAttachmentChunkError::fromInt(number);
    }
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return AppendAttachmentChunkResponse();
    }
    return AppendAttachmentChunkResponse(requestId, attachmentId, error);
}

ArgList AppendAttachmentChunkResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    // Holds the slot that fromArgs skips, so the attachment id stays third.
    args.addByteArray(QByteArray());
    args.addInt64(m_attachmentId);
    args.addInt8(m_error.value());
    return args;
}

QString AppendAttachmentChunkResponse::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.add(QStringLiteral("m_error.name()"), m_error.name());
    return builder.toString();
}

} // namespace client_server_protocol
