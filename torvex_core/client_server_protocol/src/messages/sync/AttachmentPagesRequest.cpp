/*
 * Moves a room id and a page size between typed members and a positional argument list. toArgs
 * appends both after the head items, and fromArgs reads them back by index, so a change of order
 * in one must be made in the other. A list that cannot be read is logged and gives the
 * default-constructed request.
 */
#include "messages/sync/AttachmentPagesRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr qint32 defaultPageSize = 10;

} // namespace

AttachmentPagesRequest::AttachmentPagesRequest()
    : Request(NetworkMessageType::AttachmentPagesRequest)
{
}

AttachmentPagesRequest::AttachmentPagesRequest(qint32 requestId, qint64 roomId, qint32 attachmentsPerPage)
    : Request(NetworkMessageType::AttachmentPagesRequest, requestId)
    , m_roomId(roomId)
    , m_attachmentsPerPage(attachmentsPerPage)
{
}

AttachmentPagesRequest AttachmentPagesRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint32 pageSize = defaultPageSize;
    // The count is tested before item 2 is touched: (7, 42) skips that read and keeps 10, while
    // (7, 42, 25) gives 25. With exactly three items, an unreadable page size fails the whole
    // request.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId)
          && (args.count() != 3 || args.getInt32(2, &pageSize)))) {
        WRONG_ARGS_LOG.log(args);
        return AttachmentPagesRequest();
    }
    return AttachmentPagesRequest(requestId, roomId, pageSize);
}

ArgList AttachmentPagesRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_roomId);
    args.addInt32(m_attachmentsPerPage);
    return args;
}

QString AttachmentPagesRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt(QStringLiteral("m_attachmentsPerPage"), m_attachmentsPerPage);
    return builder.toString();
}

} // namespace client_server_protocol
