/*
 * Converts the users found by id to and from an argument list. The item layout is left to
 * UserListItems for both directions, so the two can't drift apart here; this class only turns the
 * set into a list for writing and back into a set after reading.
 */
#include "messages/by_ids/UsersByUserIdsResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserListItems.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserListItems;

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
    QList<User> users;
    // Request id and users are filled by one call, and neither is used if it fails.
    if (!UserListItems::read(args, &requestId, &users)) {
        WRONG_ARGS_LOG.log(args);
        return UsersByUserIdsResponse();
    }
    return UsersByUserIdsResponse(requestId, UserSet(users));
}

ArgList UsersByUserIdsResponse::toArgs() const
{
    // The list is built by walking the set, so users are handed over in the set's order.
    return UserListItems::toArgs(requestId(), QList<User>(m_users.begin(), m_users.end()));
}

QString UsersByUserIdsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_users.toString()"), m_users.toString());
    return builder.toString();
}

} // namespace client_server_protocol
