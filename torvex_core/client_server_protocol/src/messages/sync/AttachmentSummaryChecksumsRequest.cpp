/*
 * Moves a single page size between its typed member and a positional argument list, with no room
 * id, so the size directly follows the head items. fromArgs either builds a complete request or
 * logs the list and returns the default-constructed one.
 */
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr qint32 defaultPageSize = 10;

} // namespace

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest()
    : Request(NetworkMessageType::AttachmentSummaryChecksumsRequest)
{
}

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest(qint32 requestId, qint32 attachmentsPerPage)
    : Request(NetworkMessageType::AttachmentSummaryChecksumsRequest, requestId)
    , m_attachmentsPerPage(attachmentsPerPage)
{
}

AttachmentSummaryChecksumsRequest AttachmentSummaryChecksumsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 pageSize = defaultPageSize;
    // The list (7) keeps the default of 10 and (7, 50) gives 50. A list (7, 50, 1) also gives 10,
    // because its count is not 2, so adding an item to toArgs means changing this count as well.
    if (!(args.getInt32(0, &requestId) && (args.count() != 2 || args.getInt32(1, &pageSize)))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentSummaryChecksumsRequest();
    }
    return AttachmentSummaryChecksumsRequest(requestId, pageSize);
}

ArgList AttachmentSummaryChecksumsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt32(m_attachmentsPerPage);
    return args;
}

QString AttachmentSummaryChecksumsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_attachmentsPerPage"), m_attachmentsPerPage);
    return builder.toString();
}

} // namespace client_server_protocol
