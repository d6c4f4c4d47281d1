/*
 * Carries a question about an attachment's stored file to and from an argument list of two items,
 * the request id and the attachment id. The answer is matched by the request id, which therefore
 * has to survive the round trip.
 */
#include "messages/attachment_state/AttachmentFileInfoRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentFileInfoRequest::AttachmentFileInfoRequest()
    : Request(NetworkMessageType::AttachmentFileInfoRequest)
{
}

AttachmentFileInfoRequest::AttachmentFileInfoRequest(qint32 requestId, qint64 attachmentId)
    : Request(NetworkMessageType::AttachmentFileInfoRequest, requestId)
    , m_attachmentId(attachmentId)
{
}

AttachmentFileInfoRequest AttachmentFileInfoRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 attachmentId = 0;
    // The items are fetched by index, and the first failure ends the chain. Neither value is used
    // then: the list is logged and a default-constructed request returned.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &attachmentId))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentFileInfoRequest();
    }
    return AttachmentFileInfoRequest(requestId, attachmentId);
}

ArgList AttachmentFileInfoRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_attachmentId);
    return args;
}

QString AttachmentFileInfoRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    return builder.toString();
}

} // namespace client_server_protocol
