/*
 * Carries the outcome of a rename to and from an argument list: request id, error bytes, then the
 * user's id. The new name is not among the items, so a receiver has only the two ids to match the
 * outcome to its request.
 */
#include "messages/accounts/SetUserNameResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserNameResponse::SetUserNameResponse()
    : Response(NetworkMessageType::SetUserNameResponse)
{
}

SetUserNameResponse::SetUserNameResponse(qint32 requestId, const ResponseError &error, qint64 userId)
    : Response(NetworkMessageType::SetUserNameResponse, requestId, error)
    , m_userId(userId)
{
}

SetUserNameResponse SetUserNameResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 userId = it.readInt64();
    // One check covers all three reads. The values read above may be meaningless until it passes,
    // and none of them reaches the result when it fails.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserNameResponse();
    }
    return SetUserNameResponse(requestId, error, userId);
}

ArgList SetUserNameResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    return args;
}

QString SetUserNameResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    return builder.toString();
}

} // namespace client_server_protocol
