/*
 * Converts the reply that carries a newly created attachment to and from its argument list. The
 * attachment travels as one byte array, which AttachmentSerializer writes and decodes.
 */
#include "messages/text_messages/CreateAttachmentResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/AttachmentSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

CreateAttachmentResponse::CreateAttachmentResponse()
    : Response(NetworkMessageType::CreateAttachmentResponse)
{
}

// Passes an empty ResponseError, so a response built from an attachment reports no error.
CreateAttachmentResponse::CreateAttachmentResponse(qint32 requestId, const Attachment &attachment)
    : Response(NetworkMessageType::CreateAttachmentResponse, requestId, ResponseError())
    , m_attachment(attachment)
{
}

CreateAttachmentResponse CreateAttachmentResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // Steps over the error item; without this read the next one would take the error bytes for the
    // attachment.
    it.readByteArray();
    const QByteArray attachmentBytes = it.readByteArray();
    Attachment attachment;
    // The read error is tested first, so decoding is tried only on bytes that were really read.
    if (it.hasError() || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachment)) {
        WRONG_ARGS_LOG.log(args);
        return CreateAttachmentResponse();
    }
    return CreateAttachmentResponse(requestId, attachment);
}

ArgList CreateAttachmentResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(AttachmentSerializer::toByteArray(m_attachment));
    return args;
}

QString CreateAttachmentResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
    return builder.toString();
}

} // namespace client_server_protocol
