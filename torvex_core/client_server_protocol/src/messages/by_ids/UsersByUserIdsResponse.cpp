#include "messages/by_ids/UsersByUserIdsResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSerializer;

UsersByUserIdsResponse::UsersByUserIdsResponse()
    : Response(NetworkMessageType::UsersByUserIdsResponse)
{
}

UsersByUserIdsResponse::UsersByUserIdsResponse(qint32 requestId, const UserSet &users)
    : Response(NetworkMessageType::UsersByUserIdsResponse, requestId, ResponseError())
    , m_users(users)
{
}

UsersByUserIdsResponse UsersByUserIdsResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray userBytes;
    QList<User> users;
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &userBytes)
          && UserSerializer::fromByteArray(userBytes, &users))) {
        WRONG_ARGS_LOG.log(args);
        return UsersByUserIdsResponse();
    }
    return UsersByUserIdsResponse(requestId, UserSet(users));
}

ArgList UsersByUserIdsResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(UserSerializer::toByteArray(QList<User>(m_users.begin(), m_users.end())));
    return args;
}

QString UsersByUserIdsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_users.toString()"), m_users.toString());
    return builder.toString();
}

} // namespace client_server_protocol
