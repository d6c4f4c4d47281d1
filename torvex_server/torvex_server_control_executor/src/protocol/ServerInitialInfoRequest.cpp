/*
 * Carries nothing but a request id, written as one 32-bit item and read back from index 0.
 */
#include "protocol/ServerInitialInfoRequest.h"

#include "core/WrongArgsLog.h"

namespace torvex_server_control_protocol {

ServerInitialInfoRequest::ServerInitialInfoRequest() : Request(NetworkMessageType::ServerInitialInfoRequest, 0, true) {}

ServerInitialInfoRequest::ServerInitialInfoRequest(qint32 requestId)
    : Request(NetworkMessageType::ServerInitialInfoRequest, requestId, false) {}

// A list holding the id 8 gives a non-null message with requestId() 8; an empty list leaves the id
// at 0 and the null flag set.
ServerInitialInfoRequest::ServerInitialInfoRequest(const ArgList &args) : ServerInitialInfoRequest()
{
    qint32 requestId = 0;
    if (args.getInt32(0, &requestId))
        *this = ServerInitialInfoRequest(requestId);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList ServerInitialInfoRequest::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    return args;
}

QString ServerInitialInfoRequest::toString() const
{
    return bracketed(QStringLiteral("m_requestId=%1").arg(m_requestId));
}

} // namespace torvex_server_control_protocol
