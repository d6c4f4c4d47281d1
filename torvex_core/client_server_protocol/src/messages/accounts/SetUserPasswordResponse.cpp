/*
 * Carries the outcome of a password change to and from an argument list: request id, error bytes,
 * then the user's id. Neither the password nor its hash is an item or a member, so toString cannot
 * print them.
 */
#include "messages/accounts/SetUserPasswordResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserPasswordResponse::SetUserPasswordResponse()
    : Response(NetworkMessageType::SetUserPasswordResponse)
{
}

SetUserPasswordResponse::SetUserPasswordResponse(qint32 requestId, const ResponseError &error, qint64 userId)
    : Response(NetworkMessageType::SetUserPasswordResponse, requestId, error)
    , m_userId(userId)
{
}

SetUserPasswordResponse SetUserPasswordResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The error bytes are parsed before the reader is checked, so this call also runs when the
    // item could not be read; its result is then dropped below.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 userId = it.readInt64();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserPasswordResponse();
    }
    return SetUserPasswordResponse(requestId, error, userId);
}

ArgList SetUserPasswordResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    return args;
}

QString SetUserPasswordResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    return builder.toString();
}

} // namespace client_server_protocol
