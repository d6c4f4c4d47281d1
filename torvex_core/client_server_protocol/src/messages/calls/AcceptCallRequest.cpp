/*
 * Converts the request that answers a call to and from its argument list, which holds the request
 * id and then the call id.
 */
#include "messages/calls/AcceptCallRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

AcceptCallRequest::AcceptCallRequest()
    : Request(NetworkMessageType::AcceptCallRequest)
{
}

AcceptCallRequest::AcceptCallRequest(qint32 requestId, const QByteArray &callId)
    : Request(NetworkMessageType::AcceptCallRequest, requestId)
    , m_callId(callId)
{
}

AcceptCallRequest AcceptCallRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray callId;
    // Items are fetched by position and the second only if the first succeeded; an unreadable list
    // is logged and gives a default-built request.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &callId))) {
        WRONG_ARGS_LOG.log(args);
        return AcceptCallRequest();
    }
    return AcceptCallRequest(requestId, callId);
}

ArgList AcceptCallRequest::toArgs() const
{
    // The head comes first so that the call id lands at position 1, where fromArgs looks for it.
    ArgList args = headArgs();
    args.addByteArray(m_callId);
    return args;
}

QString AcceptCallRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
