/*
 * Converts the response to and from an argument list of request id, serialized error and created
 * room id. The constructors for failure and for success both delegate to the one that takes all
 * three values, so the id is set in one place.
 */
#include "messages/rooms/ClonePublicRoomResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

ClonePublicRoomResponse::ClonePublicRoomResponse()
    : Response(NetworkMessageType::ClonePublicRoomResponse)
{
}

// A response built from an error alone carries -1 as its room id.
ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : ClonePublicRoomResponse(requestId, error, -1)
{
}

// Success is expressed by a default-constructed ResponseError next to the new id.
ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : ClonePublicRoomResponse(requestId, ResponseError(), createdRoomId)
{
}

ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId)
    : Response(NetworkMessageType::ClonePublicRoomResponse, requestId, error)
    , m_createdRoomId(createdRoomId)
{
}

ClonePublicRoomResponse ClonePublicRoomResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 createdRoomId = it.readInt64();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return ClonePublicRoomResponse();
    }
    return ClonePublicRoomResponse(requestId, error, createdRoomId);
}

ArgList ClonePublicRoomResponse::toArgs() const
{
    ArgList args = headArgs();
    // The id is written after an error too, as -1, because fromArgs reads a third item whatever
    // the error says.
    args.addInt64(m_createdRoomId);
    return args;
}

QString ClonePublicRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_createdRoomId"), m_createdRoomId);
    return builder.toString();
}

} // namespace client_server_protocol
