/*
 * Carries a user's session list together with the outcome of the request. The sessions travel as a
 * single byte array inside the argument list, so reading has two stages: first the items, then the
 * records within the last item. If either stage fails, nothing of the response is kept.
 */
#include "messages/user_sessions/UserSessionInfosResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserSessionInfoSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSessionInfoSerializer;

UserSessionInfosResponse::UserSessionInfosResponse()
    : Response(NetworkMessageType::UserSessionInfosResponse)
{
}

UserSessionInfosResponse::UserSessionInfosResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                                                   const UserSessionInfoList &userSessionInfos)
    : Response(NetworkMessageType::UserSessionInfosResponse, requestId, error)
    , m_userId(userId)
    , m_userSessionInfos(userSessionInfos)
{
}

UserSessionInfosResponse UserSessionInfosResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The error item comes right after the request id. The user id and session bytes are required
    // as well, even when the response reports an error.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 userId = it.readInt64();
    const QByteArray userSessionInfoBytes = it.readByteArray();
    UserSessionInfoList userSessionInfos;
    // The order of the test matters: the session bytes are decoded only when the reader got
    // through the items without an error.
    if (it.hasError() || !UserSessionInfoSerializer::fromByteArray(userSessionInfoBytes, &userSessionInfos)) {
        WRONG_ARGS_LOG.log(args);
        return UserSessionInfosResponse();
    }
    return UserSessionInfosResponse(requestId, error, userId, userSessionInfos);
}

ArgList UserSessionInfosResponse::toArgs() const
{
    // headArgs() must stand for the request id and error that fromArgs reads first; the user id
    // and the packed sessions follow.
    ArgList args = headArgs();
    args.addInt64(m_userId);
    args.addByteArray(UserSessionInfoSerializer::toByteArray(m_userSessionInfos));
    return args;
}

QString UserSessionInfosResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addInt64(QStringLiteral("m_userSessionInfos.size()"), m_userSessionInfos.size());
    return builder.toString();
}

} // namespace client_server_protocol
