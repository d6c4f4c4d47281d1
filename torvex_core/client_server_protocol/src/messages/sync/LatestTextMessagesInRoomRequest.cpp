/*
 * Moves the room id, the lower id bound and the message limit between typed members and a
 * positional argument list. toArgs appends them after the head items in the order in which
 * fromArgs reads items 1 to 3. Nothing is queried or limited here; the values are only carried.
 */
#include "messages/sync/LatestTextMessagesInRoomRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest()
    : Request(NetworkMessageType::LatestTextMessagesInRoomRequest)
{
}

LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId,
                                                                 qint64 greaterThanTextMessageId,
                                                                 qint32 maxTextMessagesLimit)
    : Request(NetworkMessageType::LatestTextMessagesInRoomRequest, requestId)
    , m_roomId(roomId)
    , m_greaterThanTextMessageId(greaterThanTextMessageId)
    , m_maxTextMessagesLimit(maxTextMessagesLimit)
{
}

LatestTextMessagesInRoomRequest LatestTextMessagesInRoomRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint64 greaterThanTextMessageId = 0;
    qint32 maxTextMessagesLimit = 0;
    // All four items are required, and no default stands in for a missing limit. The list (5, 42,
    // 1000, 50) becomes request 5 for room 42, with at most 50 messages whose ids are above 1000.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &greaterThanTextMessageId)
          && args.getInt32(3, &maxTextMessagesLimit))) {
        WRONG_ARGS_LOG.log(args);
        return LatestTextMessagesInRoomRequest();
    }
    return LatestTextMessagesInRoomRequest(requestId, roomId, greaterThanTextMessageId, maxTextMessagesLimit);
}

ArgList LatestTextMessagesInRoomRequest::toArgs() const
{
    ArgList args = headArgs();
    // The integer widths mirror the reads in fromArgs: 64 bits for the two ids and 32 for the
    // limit. Change a width or a position in both methods together.
    args.addInt64(m_roomId);
    args.addInt64(m_greaterThanTextMessageId);
    args.addInt32(m_maxTextMessagesLimit);
    return args;
}

QString LatestTextMessagesInRoomRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_greaterThanTextMessageId"), m_greaterThanTextMessageId);
    builder.addInt(QStringLiteral("m_maxTextMessagesLimit"), m_maxTextMessagesLimit);
    return builder.toString();
}

} // namespace client_server_protocol
