/*
 * Turns a room's attachment pages into an argument list and back. toArgs() writes three items
 * (request id, room id, encoded pages) and fromArgs() reads them by the same indexes, so the two
 * must change together. No error item is written, which is why the full constructor passes an
 * empty ResponseError.
 */
#include "messages/listings/AttachmentPagesResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

AttachmentPagesResponse::AttachmentPagesResponse()
    : Response(NetworkMessageType::AttachmentPagesResponse)
{
}

AttachmentPagesResponse::AttachmentPagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &attachmentPages)
    : Response(NetworkMessageType::AttachmentPagesResponse, requestId, ResponseError())
    , m_roomId(roomId)
    , m_attachmentPages(attachmentPages)
{
}

AttachmentPagesResponse AttachmentPagesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    QByteArray pagesBytes;
    EntityPageList attachmentPages;
    // The && chain stops at the first item that fails, so the pages are decoded only once their
    // bytes have been read.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getByteArray(2, &pagesBytes)
          && NetworkMessageUtil::fromByteArray(pagesBytes, &attachmentPages))) {
        WRONG_ARGS_LOG.log(args);
        // A refused list gives the default-constructed message, never one filled with the items
        // read so far.
        return AttachmentPagesResponse();
    }
    return AttachmentPagesResponse(requestId, roomId, attachmentPages);
}

ArgList AttachmentPagesResponse::toArgs() const
{
    // The order fixes the indexes fromArgs() uses: 0 request id, 1 room id, 2 pages.
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_roomId);
    args.addByteArray(NetworkMessageUtil::toByteArray(m_attachmentPages));
    return args;
}

QString AttachmentPagesResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_attachmentPages.toString()"), m_attachmentPages.toString());
    return builder.toString();
}

} // namespace client_server_protocol
