/*
 * Converts the checksum request to and from its argument list and prints it for debugging. On the
 * wire the items are the request id, the attachment id and the raw checksum bytes, and fromArgs
 * and toArgs must keep to that same order.
 */
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest()
    : Request(NetworkMessageType::SetAttachmentFileChecksumRequest)
{
}

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest(qint32 requestId, qint64 attachmentId,
                                                                   const QByteArray &attachmentFileChecksum)
    : Request(NetworkMessageType::SetAttachmentFileChecksumRequest, requestId)
    , m_attachmentId(attachmentId)
    , m_attachmentFileChecksum(attachmentFileChecksum)
{
}

SetAttachmentFileChecksumRequest SetAttachmentFileChecksumRequest::fromArgs(const ArgList &args)
{
    // The reader takes no positions, so the order of these three calls alone decides which item
    // goes into which variable. The values may be used only after the single hasError check below.
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 attachmentId = it.readInt64();
    const QByteArray attachmentFileChecksum = it.readByteArray();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        // A list that can't be read is logged and answered with a default-built request, not an
        // exception, so callers have to check for null.
        return SetAttachmentFileChecksumRequest();
    }
    return SetAttachmentFileChecksumRequest(requestId, attachmentId, attachmentFileChecksum);
}

ArgList SetAttachmentFileChecksumRequest::toArgs() const
{
    // The attachment id and checksum go after the head items, where fromArgs expects them.
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    args.addByteArray(m_attachmentFileChecksum);
    return args;
}

QString SetAttachmentFileChecksumRequest::toString() const
{
    // The null flag is an ordinary pair here, so a null request lists its fields too.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    // The checksum is raw bytes and may hold unprintable ones, so it is shown as hex: the bytes
    // 0x0A 0xFF print as "0aff".
    builder.add(QStringLiteral("m_attachmentFileChecksum"), QString::fromLatin1(m_attachmentFileChecksum.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
