/*
 * Carries the outcome of creating a private room as request id, error bytes and room id, in that
 * order. The two shorter constructors delegate to the three-argument one and fill in the missing
 * half: -1 as the id beside an error, or a default ResponseError beside an id.
 */
#include "messages/created_ids/CreatePrivateRoomResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

CreatePrivateRoomResponse::CreatePrivateRoomResponse()
    : Response(NetworkMessageType::CreatePrivateRoomResponse)
{
}

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error)
    : CreatePrivateRoomResponse(requestId, error, -1)
{
}

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId)
    : CreatePrivateRoomResponse(requestId, ResponseError(), createdRoomId)
{
}

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId)
    : Response(NetworkMessageType::CreatePrivateRoomResponse, requestId, error)
    , m_createdRoomId(createdRoomId)
{
}

CreatePrivateRoomResponse CreatePrivateRoomResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    // Checked before the room id is read, so that only a bad request id or error rejects the
    // message. Below readInt64 the check would make the room id mandatory.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return CreatePrivateRoomResponse();
    }
    const qint64 createdRoomId = it.readInt64();
    // A list that ends after request id 7 and its error still gives response 7 with that error and
    // room id -1, and nothing is logged.
    return CreatePrivateRoomResponse(requestId, error, it.hasError() ? -1 : createdRoomId);
}

ArgList CreatePrivateRoomResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_createdRoomId);
    return args;
}

QString CreatePrivateRoomResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_createdRoomId"), m_createdRoomId);
    return builder.toString();
}

} // namespace client_server_protocol
