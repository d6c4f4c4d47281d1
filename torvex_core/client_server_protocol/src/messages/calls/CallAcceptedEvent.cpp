/*
 * Converts the event to and from an argument list whose single item is the call id. Events carry
 * no request id, so their own items start at position 0.
 */
#include "messages/calls/CallAcceptedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The true marks the event as null; fromArgs returns such an event for a list without a readable
// call id.
CallAcceptedEvent::CallAcceptedEvent()
    : NetworkMessage(NetworkMessageType::CallAcceptedEvent, true)
{
}

CallAcceptedEvent::CallAcceptedEvent(const QByteArray &callId)
    : NetworkMessage(NetworkMessageType::CallAcceptedEvent, false)
    , m_callId(callId)
{
}

CallAcceptedEvent CallAcceptedEvent::fromArgs(const ArgList &args)
{
    QByteArray callId;
    if (!args.getByteArray(0, &callId)) {
        WRONG_ARGS_LOG.log(args);
        return CallAcceptedEvent();
    }
    return CallAcceptedEvent(callId);
}

ArgList CallAcceptedEvent::toArgs() const
{
    // The list starts empty, with no head as in the requests.
    ArgList args;
    args.addByteArray(m_callId);
    return args;
}

QString CallAcceptedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
