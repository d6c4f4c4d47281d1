/*
 * Converts the reply that carries an attachment's thumbnail to and from an argument list, and to
 * debug text. The layout is request id, error, attachment id, image bytes. fromArgs reads the
 * items in sequence, so their order there has to match what toArgs writes.
 */
#include "messages/thumbnails/AttachmentThumbnailResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

AttachmentThumbnailResponse::AttachmentThumbnailResponse()
    : Response(NetworkMessageType::AttachmentThumbnailResponse)
{
}

AttachmentThumbnailResponse::AttachmentThumbnailResponse(qint32 requestId, const ResponseError &error,
                                                         qint64 attachmentId, const QByteArray &thumbnailImageData)
    : Response(NetworkMessageType::AttachmentThumbnailResponse, requestId, error)
    , m_attachmentId(attachmentId)
    , m_thumbnailImageData(thumbnailImageData)
{
}

AttachmentThumbnailResponse AttachmentThumbnailResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The error travels as a nested byte array inside a single item, so it is unpacked here before
    // the remaining items are read.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 attachmentId = it.readInt64();
    const QByteArray thumbnailImageData = it.readByteArray();
    // One check covers all four reads, so nothing read above may be used before it.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentThumbnailResponse();
    }
    return AttachmentThumbnailResponse(requestId, error, attachmentId, thumbnailImageData);
}

ArgList AttachmentThumbnailResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    args.addByteArray(m_thumbnailImageData);
    return args;
}

QString AttachmentThumbnailResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    // Prints the number of bytes instead of the image, which keeps the debug text short.
    builder.addInt64(QStringLiteral("m_thumbnailImageData.length()"), m_thumbnailImageData.length());
    return builder.toString();
}

} // namespace client_server_protocol
