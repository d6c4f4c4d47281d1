/*
 * Converts the users found by a search to and from an argument list, and to debug text. Both
 * directions go through UserListItems, so the item layout is kept there and not in this class.
 */
#include "messages/user_search/SearchUserResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserListItems.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserListItems;

SearchUserResponse::SearchUserResponse()
    : Response(NetworkMessageType::SearchUserResponse)
{
}

// Takes no error from the caller and hands the base a default one.
SearchUserResponse::SearchUserResponse(qint32 requestId, const QList<User> &foundUsers)
    : Response(NetworkMessageType::SearchUserResponse, requestId, ResponseError())
    , m_foundUsers(foundUsers)
{
}

SearchUserResponse SearchUserResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QList<User> foundUsers;
    if (!UserListItems::read(args, &requestId, &foundUsers)) {
        WRONG_ARGS_LOG.log(args);
        return SearchUserResponse();
    }
    return SearchUserResponse(requestId, foundUsers);
}

ArgList SearchUserResponse::toArgs() const
{
    // Only the request id and the users are handed over, so the base's error is not part of what
    // is sent.
    return UserListItems::toArgs(requestId(), m_foundUsers);
}

QString SearchUserResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_foundUsers.size()"), m_foundUsers.size());
    return builder.toString();
}

} // namespace client_server_protocol
