/*
 * Converts the event to and from an argument list of three items: the call id, the room id and the
 * caller's user id. There is no request id in front of them.
 */
#include "messages/calls/IncomingCallEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

IncomingCallEvent::IncomingCallEvent()
    : NetworkMessage(NetworkMessageType::IncomingCallEvent, true)
{
}

IncomingCallEvent::IncomingCallEvent(const QByteArray &callId, qint64 roomId, qint64 callerUserId)
    : NetworkMessage(NetworkMessageType::IncomingCallEvent, false)
    , m_callId(callId)
    , m_roomId(roomId)
    , m_callerUserId(callerUserId)
{
}

IncomingCallEvent IncomingCallEvent::fromArgs(const ArgList &args)
{
    QByteArray callId;
    qint64 roomId = 0;
    qint64 callerUserId = 0;
    // Room and caller are both 64-bit integers, so swapping positions 1 and 2 would still read
    // without an error and silently exchange them; keep these positions in step with toArgs.
    if (!(args.getByteArray(0, &callId) && args.getInt64(1, &roomId) && args.getInt64(2, &callerUserId))) {
        WRONG_ARGS_LOG.log(args);
        return IncomingCallEvent();
    }
    return IncomingCallEvent(callId, roomId, callerUserId);
}

ArgList IncomingCallEvent::toArgs() const
{
    // The order of these additions sets the positions that fromArgs reads.
    ArgList args;
    args.addByteArray(m_callId);
    args.addInt64(m_roomId);
    args.addInt64(m_callerUserId);
    return args;
}

QString IncomingCallEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_callerUserId"), m_callerUserId);
    return builder.toString();
}

} // namespace client_server_protocol
