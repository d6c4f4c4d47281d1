/*
 * Converts the request that uploads an attachment's thumbnail to and from an argument list, and to
 * debug text. The layout is request id, attachment id, image bytes, and fromArgs and toArgs have
 * to keep the same order.
 */
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest()
    : Request(NetworkMessageType::SetAttachmentThumbnailRequest)
{
}

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId,
                                                             const QByteArray &thumbnailImageData)
    : Request(NetworkMessageType::SetAttachmentThumbnailRequest, requestId)
    , m_attachmentId(attachmentId)
    , m_thumbnailImageData(thumbnailImageData)
{
}

SetAttachmentThumbnailRequest SetAttachmentThumbnailRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 attachmentId = it.readInt64();
    const QByteArray thumbnailImageData = it.readByteArray();
    // Checked once after the three reads. On failure the list is logged and the values read so far
    // are dropped in favour of the default request.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetAttachmentThumbnailRequest();
    }
    return SetAttachmentThumbnailRequest(requestId, attachmentId, thumbnailImageData);
}

ArgList SetAttachmentThumbnailRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    args.addByteArray(m_thumbnailImageData);
    return args;
}

QString SetAttachmentThumbnailRequest::toString() const
{
    // Builds the text without the shared debugStringBuilder helper, so the null flag and the
    // request id have to be added by hand below. Q_FUNC_INFO names the enclosing function, so it
    // must be expanded in this method for the class name to come out right.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.addInt64(QStringLiteral("m_thumbnailImageData.length()"), m_thumbnailImageData.length());
    return builder.toString();
}

} // namespace client_server_protocol
