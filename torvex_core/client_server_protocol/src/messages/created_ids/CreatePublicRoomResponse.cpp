/*
 * Carries the outcome of creating a public room. Every constructor that takes a request id ends in
 * the three-argument one, which stores error and room id side by side, and toArgs and fromArgs
 * pass them on in the order request id, error, room id.
 */
#include "messages/created_ids/CreatePublicRoomResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

CreatePublicRoomResponse::CreatePublicRoomResponse()
    : Response(NetworkMessageType::CreatePublicRoomResponse)
{
}

// The -1 also goes out on the wire: fromArgs demands a third item even when the error tells of a
// failure.
CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : CreatePublicRoomResponse(requestId, error, -1)
{
}

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : CreatePublicRoomResponse(requestId, ResponseError(), createdRoomId)
{
}

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId)
    : Response(NetworkMessageType::CreatePublicRoomResponse, requestId, error)
    , m_createdRoomId(createdRoomId)
{
}

CreatePublicRoomResponse CreatePublicRoomResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 createdRoomId = it.readInt64();
    // One check covers all three reads, so a list without a room id is refused whole, where
    // CreatePrivateRoomResponse would keep its request id and error.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return CreatePublicRoomResponse();
    }
    return CreatePublicRoomResponse(requestId, error, createdRoomId);
}

ArgList CreatePublicRoomResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_createdRoomId);
    return args;
}

QString CreatePublicRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_createdRoomId"), m_createdRoomId);
    return builder.toString();
}

} // namespace client_server_protocol
