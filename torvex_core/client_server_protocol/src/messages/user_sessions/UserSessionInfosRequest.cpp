/*
 * Converts the request for a user's sessions to and from its argument list and describes it as
 * text. The list is the request id followed by the user id: [7, 42] reads as request 7 about user
 * 42.
 */
#include "messages/user_sessions/UserSessionInfosRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UserSessionInfosRequest::UserSessionInfosRequest()
    : Request(NetworkMessageType::UserSessionInfosRequest)
{
}

UserSessionInfosRequest::UserSessionInfosRequest(qint32 requestId, qint64 userId)
    : Request(NetworkMessageType::UserSessionInfosRequest, requestId)
    , m_userId(userId)
{
}

UserSessionInfosRequest UserSessionInfosRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 userId = it.readInt64();
    // The reads run in list order and are checked once at the end. A failure in either one drops
    // both values and returns a default-constructed request.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, userId};
}

ArgList UserSessionInfosRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    return args;
}

QString UserSessionInfosRequest::toString() const
{
    // The null flag goes in as an ordinary pair, so a null request prints its fields too.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // Labels here are the expressions whose values they show, which is why the calls keep their
    // parentheses.
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    return builder.toString();
}

} // namespace client_server_protocol
