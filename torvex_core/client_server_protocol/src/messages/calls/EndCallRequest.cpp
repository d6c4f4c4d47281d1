/*
 * Converts the request that ends a call to and from its argument list, which holds the request id
 * and then the call id.
 */
#include "messages/calls/EndCallRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

EndCallRequest::EndCallRequest()
    : Request(NetworkMessageType::EndCallRequest)
{
}

EndCallRequest::EndCallRequest(qint32 requestId, const QByteArray &callId)
    : Request(NetworkMessageType::EndCallRequest, requestId)
    , m_callId(callId)
{
}

EndCallRequest EndCallRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray callId;
    // Both items must be readable; otherwise the list is logged and the caller gets a
    // default-built request, whose call id is empty.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &callId))) {
        WRONG_ARGS_LOG.log(args);
        return EndCallRequest();
    }
    return EndCallRequest(requestId, callId);
}

ArgList EndCallRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_callId);
    return args;
}

QString EndCallRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // The call id is arbitrary bytes, so the text shows it as hex, two digits per byte.
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
