/*
 * Converts the event to and from an argument list of two items, the call id and the reason as one
 * signed byte.
 */
#include "messages/calls/CallEndedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

CallEndedEvent::CallEndedEvent()
    : NetworkMessage(NetworkMessageType::CallEndedEvent, true)
{
}

CallEndedEvent::CallEndedEvent(const QByteArray &callId, CallEndReason reason)
    : NetworkMessage(NetworkMessageType::CallEndedEvent, false)
    , m_callId(callId)
    , m_reason(reason)
{
}

CallEndedEvent CallEndedEvent::fromArgs(const ArgList &args)
{
    QByteArray callId;
    qint8 reason = 0;
    if (!(args.getByteArray(0, &callId) && args.getInt8(1, &reason))) {
        WRONG_ARGS_LOG.log(args);
        return CallEndedEvent();
    }
    // An unknown reason doesn't refuse the event: byte 3 gives Declined, while 9 gives Failed and
    // the call id is kept. Only a missing or unreadable item leads to a null event.
    return CallEndedEvent(callId, CallEndReason::fromInt(reason));
}

ArgList CallEndedEvent::toArgs() const
{
    ArgList args;
    args.addByteArray(m_callId);
    // The enum's underlying type is qint8, so this cast loses nothing.
    args.addInt8(qint8(m_reason.value()));
    return args;
}

QString CallEndedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    builder.add(QStringLiteral("m_reason"), m_reason.name());
    return builder.toString();
}

} // namespace client_server_protocol
