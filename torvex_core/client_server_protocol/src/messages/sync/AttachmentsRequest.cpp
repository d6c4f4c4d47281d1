/*
 * Moves a list of attachment ids between typed form and an argument list in which all the ids
 * share one byte-array item. RawEntityIds does the packing for toArgs and the unpacking for
 * fromArgs, so both sides depend on its byte layout.
 */
#include "messages/sync/AttachmentsRequest.h"

#include "core/WrongArgsLog.h"
#include "messages/sync/RawEntityIds.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AttachmentsRequest::AttachmentsRequest()
    : Request(NetworkMessageType::AttachmentsRequest)
{
}

AttachmentsRequest::AttachmentsRequest(qint32 requestId, const QList<qint64> &attachmentIds)
    : Request(NetworkMessageType::AttachmentsRequest, requestId)
    , m_attachmentIds(attachmentIds)
{
}

AttachmentsRequest AttachmentsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray rawIds;
    // Failure is decided here alone, since the unpacking below reports no error. An empty byte
    // array therefore gives a request with its id and an empty list, not the default-constructed
    // request.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &rawIds))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentsRequest();
    }
    return AttachmentsRequest(requestId, RawEntityIds::fromByteArray(rawIds));
}

ArgList AttachmentsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(RawEntityIds::toByteArray(m_attachmentIds));
    return args;
}

QString AttachmentsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_attachmentIds.size()"), m_attachmentIds.size());
    return builder.toString();
}

} // namespace client_server_protocol
