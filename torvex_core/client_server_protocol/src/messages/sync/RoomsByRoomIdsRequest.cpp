/*
 * Moves a list of room ids between typed form and an argument list, where the ids form one vector
 * item after the head items. fromArgs and toArgs must agree on that item's position and kind; a
 * list that cannot be read is logged and gives the default-constructed request.
 */
#include "messages/sync/RoomsByRoomIdsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/TimeRange.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest()
    : Request(NetworkMessageType::RoomsByRoomIdsRequest)
{
}

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest(qint32 requestId, const QList<qint64> &roomIds)
    : Request(NetworkMessageType::RoomsByRoomIdsRequest, requestId)
    , m_roomIds(roomIds)
{
}

RoomsByRoomIdsRequest RoomsByRoomIdsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QList<qint64> roomIds;
    if (!(args.getInt32(0, &requestId) && args.getInt64Vector(1, &roomIds))) {
        WRONG_ARGS_LOG.log(args);
        return RoomsByRoomIdsRequest();
    }
    return RoomsByRoomIdsRequest(requestId, roomIds);
}

ArgList RoomsByRoomIdsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64Vector(m_roomIds);
    return args;
}

QString RoomsByRoomIdsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Prints the ids themselves within braces, so the text grows with the list, unlike
    // AttachmentsRequest, which prints only a count.
    builder.add(QStringLiteral("m_roomIds"), QLatin1Char('{') + int64ListToString(m_roomIds) + QLatin1Char('}'));
    return builder.toString();
}

} // namespace client_server_protocol
