/*
 * Holds what requests share: the id that pairs a request with its response, the counter that hands
 * out ids, and the opening of the argument list and debug text.
 */
#include "core/Request.h"

#include "impl/RequestIdCounter.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

Request::Request(NetworkMessageType type)
    : NetworkMessage(type, true)
{
}

Request::Request(NetworkMessageType type, qint32 requestId)
    : NetworkMessage(type, false)
    , m_requestId(requestId)
{
}

bool Request::isRequest() const
{
    return true;
}

qint32 Request::nextRequestId()
{
    // One counter serves all callers, created on the first call.
    static client_server_protocol_impl::RequestIdCounter counter;
    return counter.next();
}

ArgList Request::headArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    return args;
}

DebugStringBuilder Request::debugStringBuilder(const char *toStringFunction) const
{
    // The qualified name is needed: this method hides the base's, and an unqualified call would
    // recurse without end.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(toStringFunction);
    builder.addInt(QStringLiteral("requestId()"), m_requestId);
    return builder;
}

} // namespace client_server_protocol
