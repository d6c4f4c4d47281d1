/*
 * Converts a set of rooms and their user relations to and from an argument list of three items:
 * the request id, the room bytes and the relation bytes. Writing may shorten both lists to stay
 * within a byte budget, with a warning for what is left out, so a reader can receive fewer entries
 * than the sender held.
 */
#include "messages/by_ids/RoomsByRoomIdsResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/ListByteBudget.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;

RoomsByRoomIdsResponse::RoomsByRoomIdsResponse()
    : Response(NetworkMessageType::RoomsByRoomIdsResponse)
{
}

// This constructor always passes a default-built ResponseError; the argument list has no item for
// an error.
RoomsByRoomIdsResponse::RoomsByRoomIdsResponse(qint32 requestId, const RoomSet &rooms,
                                               const UserToRoomRelationSet &userToRoomRelations)
    : Response(NetworkMessageType::RoomsByRoomIdsResponse, requestId, ResponseError())
    , m_rooms(rooms)
    , m_userToRoomRelations(userToRoomRelations)
{
}

RoomsByRoomIdsResponse RoomsByRoomIdsResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray roomBytes;
    QByteArray relationBytes;
    RoomSet rooms;
    QList<UserToRoomRelation> relations;
    // The && chain stops at the first failure, so each byte array is decoded only once all three
    // items have been fetched. One undecodable array refuses the whole message, even if the other
    // was fine.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &roomBytes) && args.getByteArray(2, &relationBytes)
          && RoomSerializer::fromByteArray(roomBytes, &rooms)
          && NetworkMessageUtil::fromByteArray(relationBytes, &relations))) {
        WRONG_ARGS_LOG.log(args);
        return RoomsByRoomIdsResponse();
    }
    return RoomsByRoomIdsResponse(requestId, rooms, UserToRoomRelationSet(relations));
}

ArgList RoomsByRoomIdsResponse::toArgs() const
{
    // Rooms and relations share one budget, so that the answer stays within a frame whatever ids were asked for.
    int writtenRooms = 0;
    // Rooms are written first and so have first claim on the budget; the size of their bytes must
    // be known before the relations are written.
    const QByteArray roomBytes = RoomSerializer::toByteArray(m_rooms, ListByteBudget::Default, &writtenRooms);
    // The shortened list is still sent; this log line is the only sign that rooms are missing, as
    // the message itself carries no such mark.
    if (writtenRooms < m_rooms.size())
        qWarning() << m_rooms.size() - writtenRooms << "Rooms were not serialized due to buffer overflow.";
    int writtenRelations = 0;
    // Relations get what the rooms left over: with a budget of 1000 bytes and 700 taken by rooms,
    // 300 remain. The set is copied into a list because the serializer is given a QList.
    const QByteArray relationBytes = NetworkMessageUtil::toByteArray(
        QList<UserToRoomRelation>(m_userToRoomRelations.begin(), m_userToRoomRelations.end()),
        ListByteBudget::Default - int(roomBytes.size()), &writtenRelations);
    if (writtenRelations < m_userToRoomRelations.size())
        qWarning() << m_userToRoomRelations.size() - writtenRelations
                   << "UserToRoomRelations were not serialized due to buffer overflow.";
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(roomBytes);
    args.addByteArray(relationBytes);
    return args;
}

QString RoomsByRoomIdsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_rooms.toString()"), m_rooms.toString());
    builder.add(QStringLiteral("m_userToRoomRelations.toString()"), m_userToRoomRelations.toString());
    return builder.toString();
}

} // namespace client_server_protocol
