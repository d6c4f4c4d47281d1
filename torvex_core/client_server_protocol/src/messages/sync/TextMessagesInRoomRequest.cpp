/*
 * Turns a request for one page of a room's messages into wire items and into a debug text. The
 * constructor stores the paging values as given, toArgs appends them behind the items of headArgs,
 * and toString prints a subset of them. Nothing here parses or checks a value.
 */
#include "messages/sync/TextMessagesInRoomRequest.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

TextMessagesInRoomRequest::TextMessagesInRoomRequest()
    : Request(NetworkMessageType::TextMessagesInRoomRequest)
{
}

TextMessagesInRoomRequest::TextMessagesInRoomRequest(qint32 requestId, qint64 roomId, qint64 parentTextMessageId,
                                                     qint64 boundaryTextMessageId, qint32 maxTextMessagesLimit,
                                                     qint32 direction)
    : Request(NetworkMessageType::TextMessagesInRoomRequest, requestId)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_boundaryTextMessageId(boundaryTextMessageId)
    , m_maxTextMessagesLimit(maxTextMessagesLimit)
    , m_direction(direction)
{
}

ArgList TextMessagesInRoomRequest::toArgs() const
{
    ArgList args = headArgs();
    // The items carry no names, so the three ids, all 64-bit, are told apart by their order alone.
    args.addInt64(m_roomId);
    args.addInt64(m_parentTextMessageId);
    args.addInt64(m_boundaryTextMessageId);
    args.addInt32(m_maxTextMessagesLimit);
    // Forward (1) goes out as true; 0 and every other number go out as false, so a stray 2 is sent
    // as backward.
    args.addBool(m_direction == forwardDirection);
    return args;
}

QString TextMessagesInRoomRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_parentTextMessageId"), m_parentTextMessageId);
    builder.addInt64(QStringLiteral("m_boundaryTextMessageId"), m_boundaryTextMessageId);
    builder.addInt(QStringLiteral("m_maxTextMessagesLimit"), m_maxTextMessagesLimit);
    return builder.toString();
}

} // namespace client_server_protocol
