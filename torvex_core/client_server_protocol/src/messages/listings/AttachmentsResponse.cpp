/*
 * Carries a set of attachments as two items, the request id and one byte array. Writing is bounded
 * by a byte budget, so the list may hold fewer attachments than the message; reading takes
 * whatever the bytes contain.
 */
#include "messages/listings/AttachmentsResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/AttachmentSerializer.h"
#include "impl/ListByteBudget.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

AttachmentsResponse::AttachmentsResponse()
    : Response(NetworkMessageType::AttachmentsResponse)
{
}

AttachmentsResponse::AttachmentsResponse(qint32 requestId, const AttachmentSet &attachments)
    : Response(NetworkMessageType::AttachmentsResponse, requestId, ResponseError())
    , m_attachments(attachments)
{
}

AttachmentsResponse AttachmentsResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray attachmentsBytes;
    AttachmentSet attachments;
    // Bytes that do not decode refuse the whole list, just like a missing item.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &attachmentsBytes)
          && AttachmentSerializer::fromByteArray(attachmentsBytes, &attachments))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentsResponse();
    }
    return AttachmentsResponse(requestId, attachments);
}

ArgList AttachmentsResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    int writtenCount = 0;
    // The serializer reports through writtenCount how many attachments it put into the bytes.
    args.addByteArray(AttachmentSerializer::toByteArray(m_attachments, ListByteBudget::Default, &writtenCount));
    // With 1000 attachments held and 940 written, the warning reports 60. The shortened list is
    // still returned, and no item in it tells the reader that some were left out.
    if (writtenCount < m_attachments.size())
        qWarning() << m_attachments.size() - writtenCount << "Attachments were not serialized due to buffer overflow.";
    return args;
}

QString AttachmentsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Counts the attachments held in memory, including those toArgs() may leave out.
    builder.addInt64(QStringLiteral("m_attachments.size()"), m_attachments.size());
    return builder.toString();
}

} // namespace client_server_protocol
