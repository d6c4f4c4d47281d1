/*
 * Turns the answer with a room's hashed message pages into an argument list and back. The list
 * holds the request id, the room id and the page list packed into one byte array, and fromArgs and
 * toArgs must keep to that same order.
 */
#include "messages/charts/TextMessagePagesResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

TextMessagePagesResponse::TextMessagePagesResponse()
    : Response(NetworkMessageType::TextMessagePagesResponse)
{
}

TextMessagePagesResponse::TextMessagePagesResponse(qint32 requestId, qint64 roomId,
                                                   const EntityPageList &textMessagePages)
    : Response(NetworkMessageType::TextMessagePagesResponse, requestId, ResponseError())
    , m_roomId(roomId)
    , m_textMessagePages(textMessagePages)
{
}

TextMessagePagesResponse TextMessagePagesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    QByteArray pageBytes;
    EntityPageList pages;
    // The chain stops at the first failure, so the page bytes are decoded only once all three
    // items were read. Empty bytes get no special case and go to the decoder as well.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getByteArray(2, &pageBytes)
          && NetworkMessageUtil::fromByteArray(pageBytes, &pages))) {
        WRONG_ARGS_LOG.log(args);
        // Nothing read before the failure is passed on, not even a good request id.
        return TextMessagePagesResponse();
    }
    return TextMessagePagesResponse(requestId, roomId, pages);
}

ArgList TextMessagePagesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_roomId);
    args.addByteArray(NetworkMessageUtil::toByteArray(m_textMessagePages));
    return args;
}

QString TextMessagePagesResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_textMessagePages.toString()"), m_textMessagePages.toString());
    return builder.toString();
}

} // namespace client_server_protocol
