#include "messages/charts/TextMessagesInRoomResponse.h"

#include "impl/RoomHistoryItems.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <limits>

namespace client_server_protocol {

using client_server_protocol_impl::RoomHistoryItems;

namespace {

// Only the Web API asks for a room's history this way, and it must get the whole slice it asked for; the answer
// never travels in a client's frame, so it is not cut to a frame's size.
constexpr int UnlimitedByteBudget = std::numeric_limits<qint32>::max();

} // namespace

TextMessagesInRoomResponse::TextMessagesInRoomResponse()
    : Response(NetworkMessageType::TextMessagesInRoomResponse)
{
}

TextMessagesInRoomResponse::TextMessagesInRoomResponse(qint32 requestId, qint64 roomId,
                                                       const TextMessageSet &textMessages,
                                                       const AttachmentSet &attachments)
    : Response(NetworkMessageType::TextMessagesInRoomResponse, requestId, ResponseError())
    , m_roomId(roomId)
    , m_textMessages(textMessages)
    , m_attachments(attachments)
{
}

ArgList TextMessagesInRoomResponse::toArgs() const
{
    return RoomHistoryItems::toArgs(requestId(), m_roomId, m_textMessages, m_attachments, UnlimitedByteBudget);
}

QString TextMessagesInRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_textMessages.size()"), m_textMessages.size());
    builder.addInt64(QStringLiteral("m_attachments.size()"), m_attachments.size());
    return builder.toString();
}

} // namespace client_server_protocol
