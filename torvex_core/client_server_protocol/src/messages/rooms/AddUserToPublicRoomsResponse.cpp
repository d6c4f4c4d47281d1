/*
 * Converts the response to and from an argument list of request id, serialized error and the ids
 * of the rooms joined. The constructors that take a request id end in the three-argument one,
 * which stores the ids.
 */
#include "messages/rooms/AddUserToPublicRoomsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse()
    : Response(NetworkMessageType::AddUserToPublicRoomsResponse)
{
}

// For an outcome without rooms: the empty list is still written by toArgs, so the item count
// doesn't change.
AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error)
    : AddUserToPublicRoomsResponse(requestId, error, {})
{
}

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error,
                                                           const QList<qint64> &userAddedToRoomIds)
    : Response(NetworkMessageType::AddUserToPublicRoomsResponse, requestId, error)
    , m_userAddedToRoomIds(userAddedToRoomIds)
{
}

AddUserToPublicRoomsResponse AddUserToPublicRoomsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QList<qint64> userAddedToRoomIds = it.readInt64Vector();
    // One check covers the three reads above, so none of their values, the parsed error included,
    // may be used before it.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return AddUserToPublicRoomsResponse();
    }
    return AddUserToPublicRoomsResponse(requestId, error, userAddedToRoomIds);
}

ArgList AddUserToPublicRoomsResponse::toArgs() const
{
    // headArgs has to supply the request id and the error, in that order, because fromArgs reads
    // them before the room ids.
    ArgList args = headArgs();
    args.addInt64Vector(m_userAddedToRoomIds);
    return args;
}

QString AddUserToPublicRoomsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64Vector(QStringLiteral("m_userAddedToRoomIds"), m_userAddedToRoomIds);
    return builder.toString();
}

} // namespace client_server_protocol
