/*
 * Carries a single idle flag behind the request id, read in sequence with ArgReader.
 */
#include "messages/connection/SetIdleStateRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetIdleStateRequest::SetIdleStateRequest()
    : Request(NetworkMessageType::SetIdleStateRequest)
{
}

SetIdleStateRequest::SetIdleStateRequest(qint32 requestId, bool isIdleState)
    : Request(NetworkMessageType::SetIdleStateRequest, requestId)
    , m_isIdleState(isIdleState)
{
}

SetIdleStateRequest SetIdleStateRequest::fromArgs(const ArgList &args)
{
    // The reader takes items in call order, so the id must be read before the flag, matching
    // toArgs.
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const bool isIdleState = it.readBool();
    // One check covers both reads. Without it an unreadable flag would pass for a real idle state;
    // with it, the default request is returned and the id is dropped too.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetIdleStateRequest();
    }
    return SetIdleStateRequest(requestId, isIdleState);
}

ArgList SetIdleStateRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addBool(m_isIdleState);
    return args;
}

QString SetIdleStateRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addBool(QStringLiteral("m_isIdleState"), m_isIdleState);
    return builder.toString();
}

} // namespace client_server_protocol
