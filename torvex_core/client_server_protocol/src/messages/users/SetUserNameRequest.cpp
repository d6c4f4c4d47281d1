/*
 * Converts the rename request to and from its argument list and describes it as text. The list
 * holds the request id, the user id and the new name, in that order.
 */
#include "messages/users/SetUserNameRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SetUserNameRequest::SetUserNameRequest()
    : Request(NetworkMessageType::SetUserNameRequest)
{
}

SetUserNameRequest::SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName)
    : Request(NetworkMessageType::SetUserNameRequest, requestId)
    , m_userId(userId)
    , m_userName(userName)
{
}

SetUserNameRequest SetUserNameRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    QString userName;
    // All three items must read, or the list is logged and a default-constructed request is
    // returned. Only the item's type is tested here, so an empty name passes this step.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId) && args.getString(2, &userName))) {
        WRONG_ARGS_LOG.log(args);
        return SetUserNameRequest();
    }
    return SetUserNameRequest(requestId, userId, userName);
}

ArgList SetUserNameRequest::toArgs() const
{
    // headArgs() fills position 0, which puts the user id at 1 and the name at 2, where fromArgs
    // looks for them.
    ArgList args = headArgs();
    args.addInt64(m_userId);
    args.addString(m_userName);
    return args;
}

QString SetUserNameRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userName"), m_userName);
    return builder.toString();
}

} // namespace client_server_protocol
