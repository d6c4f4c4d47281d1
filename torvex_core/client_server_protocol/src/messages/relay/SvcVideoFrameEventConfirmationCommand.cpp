/*
 * Converts the confirmation of a video frame event to and from its argument list, event id first
 * and client timestamp second, and renders it as text. Both items are 64-bit integers, so a reader
 * and writer that disagreed on the order would still succeed and quietly exchange the two values.
 */
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base receives true here and false below, which marks the result of a failed read even though
// 0 is a readable value for both fields.
SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand()
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEventConfirmationCommand, true)
{
}

SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand(qint64 svcVideoFrameEventId,
                                                                             qint64 clientUtcTimestampInMillis)
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEventConfirmationCommand, false)
    , m_svcVideoFrameEventId(svcVideoFrameEventId)
    , m_clientUtcTimestampInMillis(clientUtcTimestampInMillis)
{
}

SvcVideoFrameEventConfirmationCommand SvcVideoFrameEventConfirmationCommand::fromArgs(const ArgList &args)
{
    qint64 svcVideoFrameEventId = 0;
    qint64 clientUtcTimestampInMillis = 0;
    // A list with the id but no timestamp is logged and rejected; the id already read is not used.
    if (!(args.getInt64(0, &svcVideoFrameEventId) && args.getInt64(1, &clientUtcTimestampInMillis))) {
        WRONG_ARGS_LOG.log(args);
        return SvcVideoFrameEventConfirmationCommand();
    }
    return SvcVideoFrameEventConfirmationCommand(svcVideoFrameEventId, clientUtcTimestampInMillis);
}

ArgList SvcVideoFrameEventConfirmationCommand::toArgs() const
{
    ArgList args;
    args.addInt64(m_svcVideoFrameEventId);
    // The timestamp is written exactly as it was given, with no conversion or range check.
    args.addInt64(m_clientUtcTimestampInMillis);
    return args;
}

QString SvcVideoFrameEventConfirmationCommand::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_svcVideoFrameEventId"), m_svcVideoFrameEventId);
    builder.addInt64(QStringLiteral("m_clientUtcTimestampInMillis"), m_clientUtcTimestampInMillis);
    return builder.toString();
}

} // namespace client_server_protocol
