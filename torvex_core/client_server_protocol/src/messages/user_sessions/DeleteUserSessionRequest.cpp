/*
 * Turns the request to end a session into an argument list and back. The request id comes first
 * and the hash second, and both directions must keep that order.
 */
#include "messages/user_sessions/DeleteUserSessionRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

DeleteUserSessionRequest::DeleteUserSessionRequest()
    : Request(NetworkMessageType::DeleteUserSessionRequest)
{
}

DeleteUserSessionRequest::DeleteUserSessionRequest(qint32 requestId, const QByteArray &userSessionIdHash)
    : Request(NetworkMessageType::DeleteUserSessionRequest, requestId)
    , m_userSessionIdHash(userSessionIdHash)
{
}

DeleteUserSessionRequest DeleteUserSessionRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray userSessionIdHash = it.readByteArray();
    // One check after both reads covers them together, before either value is used. The report is
    // made from the reader's error, not from the whole list, and the caller receives a
    // default-constructed request.
    if (it.hasError()) {
        WRONG_ARGS_LOG.logReaderError(it);
        return {};
    }
    return {requestId, userSessionIdHash};
}

ArgList DeleteUserSessionRequest::toArgs() const
{
    // headArgs() supplies the leading request id, so only the hash is added here.
    ArgList args = headArgs();
    args.addByteArray(m_userSessionIdHash);
    return args;
}

QString DeleteUserSessionRequest::toString() const
{
    // The hash is an identifier, printed in hexadecimal as the session descriptions print it.
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("userSessionIdHash"), QString::fromLatin1(m_userSessionIdHash.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
