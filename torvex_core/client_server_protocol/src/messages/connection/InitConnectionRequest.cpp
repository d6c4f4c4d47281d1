/*
 * Translates between the typed request and its positional argument list, in which item 0 is the
 * request id and item 1 the session id bytes. fromArgs and toArgs have to agree on that order,
 * because the items carry no names.
 */
#include "messages/connection/InitConnectionRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// Shared by the read and the log call in fromArgs, so that the item pointed out to the log is the
// one that holds the secret session id.
constexpr int userSessionIdItem = 1;

} // namespace

InitConnectionRequest::InitConnectionRequest()
    : Request(NetworkMessageType::InitConnectionRequest)
{
}

InitConnectionRequest::InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId)
    : Request(NetworkMessageType::InitConnectionRequest, requestId)
    , m_userSessionId(userSessionId)
{
}

InitConnectionRequest InitConnectionRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray userSessionId;
    // The && stops at the first item that can't be read, and either failure gives up the whole
    // message: a request id already read is dropped with it.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(userSessionIdItem, &userSessionId))) {
        WRONG_ARGS_LOG.log(args, {userSessionIdItem});
        return InitConnectionRequest();
    }
    return InitConnectionRequest(requestId, userSessionId);
}

ArgList InitConnectionRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_userSessionId);
    return args;
}

QString InitConnectionRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // The length is enough to tell an empty id from a filled one without printing the secret.
    builder.addInt64(QStringLiteral("m_userSessionId.size()"), m_userSessionId.size());
    return builder.toString();
}

} // namespace client_server_protocol
