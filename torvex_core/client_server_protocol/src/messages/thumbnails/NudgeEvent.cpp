/*
 * Converts a nudge, made of a room id and a sender id, to and from an argument list, and to debug
 * text.
 */
#include "messages/thumbnails/NudgeEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Passes true to the base where the filled constructor passes false, so the event returned for bad
// arguments is marked differently from a received one.
NudgeEvent::NudgeEvent()
    : NetworkMessage(NetworkMessageType::NudgeEvent, true)
{
}

NudgeEvent::NudgeEvent(qint64 roomId, qint64 senderUserId)
    : NetworkMessage(NetworkMessageType::NudgeEvent, false)
    , m_roomId(roomId)
    , m_senderUserId(senderUserId)
{
}

NudgeEvent NudgeEvent::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    qint64 senderUserId = 0;
    if (!(args.getInt64(0, &roomId) && args.getInt64(1, &senderUserId))) {
        WRONG_ARGS_LOG.log(args);
        return NudgeEvent();
    }
    return NudgeEvent(roomId, senderUserId);
}

ArgList NudgeEvent::toArgs() const
{
    // Starts from an empty list because an event has no request id, so the room id is item 0.
    ArgList args;
    args.addInt64(m_roomId);
    args.addInt64(m_senderUserId);
    return args;
}

QString NudgeEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_senderUserId"), m_senderUserId);
    return builder.toString();
}

} // namespace client_server_protocol
