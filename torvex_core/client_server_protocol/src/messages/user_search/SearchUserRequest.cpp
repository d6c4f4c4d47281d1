/*
 * Converts a user search to and from an argument list, and to debug text. The layout is the
 * request id followed by the search phrase, and both directions have to agree on it.
 */
#include "messages/user_search/SearchUserRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SearchUserRequest::SearchUserRequest()
    : Request(NetworkMessageType::SearchUserRequest)
{
}

SearchUserRequest::SearchUserRequest(qint32 requestId, const QString &searchPhrase)
    : Request(NetworkMessageType::SearchUserRequest, requestId)
    , m_searchPhrase(searchPhrase)
{
}

SearchUserRequest SearchUserRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QString searchPhrase;
    // If the request id cannot be read, the phrase is not tried. Either failure logs the list and
    // returns the default request.
    if (!(args.getInt32(0, &requestId) && args.getString(1, &searchPhrase))) {
        WRONG_ARGS_LOG.log(args);
        return SearchUserRequest();
    }
    return SearchUserRequest(requestId, searchPhrase);
}

ArgList SearchUserRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_searchPhrase);
    return args;
}

QString SearchUserRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    // The phrase is printed in full, not just its length.
    builder.add(QStringLiteral("m_searchPhrase"), m_searchPhrase);
    return builder.toString();
}

} // namespace client_server_protocol
