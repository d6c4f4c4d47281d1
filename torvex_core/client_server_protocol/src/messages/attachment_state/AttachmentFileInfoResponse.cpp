/*
 * Carries what the server holds of an attachment's file to and from an argument list: request id,
 * attachment id, existence flag and size of the uploaded part. There is no error item, and the
 * constructor always sets a default ResponseError.
 */
#include "messages/attachment_state/AttachmentFileInfoResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentFileInfoResponse::AttachmentFileInfoResponse()
    : Response(NetworkMessageType::AttachmentFileInfoResponse)
{
}

AttachmentFileInfoResponse::AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId, bool isFileExistOnServer,
                                                       qint64 uploadedPartSize)
    : Response(NetworkMessageType::AttachmentFileInfoResponse, requestId, ResponseError())
    , m_attachmentId(attachmentId)
    , m_isFileExistOnServer(isFileExistOnServer)
    , m_uploadedPartSize(uploadedPartSize)
{
}

AttachmentFileInfoResponse AttachmentFileInfoResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 attachmentId = 0;
    bool isFileExistOnServer = false;
    qint64 uploadedPartSize = 0;
    // The attachment id is expected at index 1, where responses with an error item have their
    // error bytes. All four items are required; for example 7, 42, true, 2048000 reports 2048000
    // bytes held for attachment 42.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &attachmentId) && args.getBool(2, &isFileExistOnServer)
          && args.getInt64(3, &uploadedPartSize))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentFileInfoResponse();
    }
    return AttachmentFileInfoResponse(requestId, attachmentId, isFileExistOnServer, uploadedPartSize);
}

ArgList AttachmentFileInfoResponse::toArgs() const
{
    // Built by hand instead of from headArgs(), because this list goes straight from the request
    // id to the attachment id. An extra item between them would shift the indexes used by
    // fromArgs.
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_attachmentId);
    args.addBool(m_isFileExistOnServer);
    args.addInt64(m_uploadedPartSize);
    return args;
}

QString AttachmentFileInfoResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.addBool(QStringLiteral("m_isFileExistOnServer"), m_isFileExistOnServer);
    builder.addInt64(QStringLiteral("m_uploadedPartSize"), m_uploadedPartSize);
    return builder.toString();
}

} // namespace client_server_protocol
