/*
 * Carries a request id and nothing else, so reading and writing come down to that one item.
 */
#include "messages/connection/LogoutRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

LogoutRequest::LogoutRequest()
    : Request(NetworkMessageType::LogoutRequest)
{
}

LogoutRequest::LogoutRequest(qint32 requestId)
    : Request(NetworkMessageType::LogoutRequest, requestId)
{
}

LogoutRequest LogoutRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The reader collects failures instead of returning them, so requestId may be used only after
    // this check; a missing or malformed id gives the default request.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return LogoutRequest();
    }
    return LogoutRequest(requestId);
}

ArgList LogoutRequest::toArgs() const
{
    // The common head is the whole message; an item added after it would also need a read in
    // fromArgs.
    return headArgs();
}

QString LogoutRequest::toString() const
{
    return debugStringBuilder(Q_FUNC_INFO).toString();
}

} // namespace client_server_protocol
