/*
 * Converts a question about one user name to and from an argument list and prints it for
 * debugging. The items are read by fixed index, the request id at 0 and the name at 1.
 */
#include "messages/registration/IsUserNameAvailableRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

IsUserNameAvailableRequest::IsUserNameAvailableRequest()
    : Request(NetworkMessageType::IsUserNameAvailableRequest)
{
}

IsUserNameAvailableRequest::IsUserNameAvailableRequest(qint32 requestId, const QString &userName)
    : Request(NetworkMessageType::IsUserNameAvailableRequest, requestId)
    , m_userName(userName)
{
}

IsUserNameAvailableRequest IsUserNameAvailableRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QString userName;
    // The name is not read when the request id fails, and either failure leads to the logged
    // default request.
    if (!(args.getInt32(0, &requestId) && args.getString(1, &userName))) {
        WRONG_ARGS_LOG.log(args);
        return IsUserNameAvailableRequest();
    }
    return IsUserNameAvailableRequest(requestId, userName);
}

ArgList IsUserNameAvailableRequest::toArgs() const
{
    // The reader expects the name at item 1, so headArgs has to supply exactly one item before it.
    ArgList args = headArgs();
    args.addString(m_userName);
    return args;
}

QString IsUserNameAvailableRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userName"), m_userName);
    return builder.toString();
}

} // namespace client_server_protocol
