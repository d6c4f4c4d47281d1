/*
 * Moves a room id and a range of text message ids between typed members and a positional argument
 * list. The range has no item of its own: toArgs splits it into its first and last id, and
 * fromArgs joins items 2 and 3 into a range again. An unreadable list is logged and gives the
 * default-constructed request.
 */
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest()
    : Request(NetworkMessageType::TextMessageIdToLastModifiedRequest)
{
}

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                                                       const EntityIdRange &textMessageIdRange)
    : Request(NetworkMessageType::TextMessageIdToLastModifiedRequest, requestId)
    , m_roomId(roomId)
    , m_textMessageIdRange(textMessageIdRange)
{
}

TextMessageIdToLastModifiedRequest TextMessageIdToLastModifiedRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint64 firstId = 0;
    qint64 lastId = 0;
    // All four items are required. The list (7, 42, 100, 250) becomes request 7 for room 42 with
    // the range built from 100 and 250.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &firstId)
          && args.getInt64(3, &lastId))) {
        WRONG_ARGS_LOG.log(args);
        return TextMessageIdToLastModifiedRequest();
    }
    return TextMessageIdToLastModifiedRequest(requestId, roomId, EntityIdRange(firstId, lastId));
}

ArgList TextMessageIdToLastModifiedRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_roomId);
    // The first id must go before the last, because fromArgs tells them apart by position alone.
    args.addInt64(m_textMessageIdRange.firstEntityId());
    args.addInt64(m_textMessageIdRange.lastEntityId());
    return args;
}

QString TextMessageIdToLastModifiedRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_textMessageIdRange.toString()"), m_textMessageIdRange.toString());
    return builder.toString();
}

} // namespace client_server_protocol
