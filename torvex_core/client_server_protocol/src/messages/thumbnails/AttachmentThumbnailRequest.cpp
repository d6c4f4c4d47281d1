/*
 * Converts a request for one attachment's thumbnail to and from an argument list, and to debug
 * text. Reading and writing share one layout, request id first and attachment id second, so a
 * change in fromArgs needs the same change in toArgs.
 */
#include "messages/thumbnails/AttachmentThumbnailRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentThumbnailRequest::AttachmentThumbnailRequest()
    : Request(NetworkMessageType::AttachmentThumbnailRequest)
{
}

AttachmentThumbnailRequest::AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId)
    : Request(NetworkMessageType::AttachmentThumbnailRequest, requestId)
    , m_attachmentId(attachmentId)
{
}

AttachmentThumbnailRequest AttachmentThumbnailRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 attachmentId = 0;
    // The && stops at the first item that fails to read. Either failure logs the whole list and
    // gives the default request, never a half-filled one.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &attachmentId))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentThumbnailRequest();
    }
    return AttachmentThumbnailRequest(requestId, attachmentId);
}

ArgList AttachmentThumbnailRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    return args;
}

QString AttachmentThumbnailRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    return builder.toString();
}

} // namespace client_server_protocol
