#include "messages/charts/TextMessagesInRoomResponse.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serializers/AttachmentSerializer.h"
#include "serializers/TextMessageSerializer.h"

#include <limits>

namespace client_server_protocol {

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
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_roomId);
    args.addByteArray(TextMessageSerializer::toByteArray(m_textMessages, UnlimitedByteBudget));
    args.addByteArray(QByteArray());
    args.addByteArray(AttachmentSerializer::toByteArray(m_attachments, UnlimitedByteBudget));
    return args;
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
