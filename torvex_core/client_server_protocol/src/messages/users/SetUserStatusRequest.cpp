/*
 * Converts the status change request to and from its argument list, with the status sent as a
 * one-byte number and printed by name.
 */
#include "messages/users/SetUserStatusRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SetUserStatusRequest::SetUserStatusRequest()
    : Request(NetworkMessageType::SetUserStatusRequest)
{
}

SetUserStatusRequest::SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus)
    : Request(NetworkMessageType::SetUserStatusRequest, requestId)
    , m_userId(userId)
    , m_userStatus(userStatus)
{
}

SetUserStatusRequest SetUserStatusRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    qint8 statusValue = 0;
    // The status item must be an 8-bit integer, but its value is not judged here; the number goes
    // on to UserStatus::fromInt as it is.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId) && args.getInt8(2, &statusValue))) {
        WRONG_ARGS_LOG.log(args);
        return SetUserStatusRequest();
    }
    return SetUserStatusRequest(requestId, userId, UserStatus::fromInt(statusValue));
}

ArgList SetUserStatusRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    // The cast keeps only the low eight bits, so status numbers must stay within -128 to 127: 300
    // would go out as 44.
    args.addInt8(qint8(m_userStatus.toInt()));
    return args;
}

QString SetUserStatusRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userStatus.name()"), m_userStatus.name());
    return builder.toString();
}

} // namespace client_server_protocol
