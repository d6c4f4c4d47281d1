/*
 * Converts the notice that a screen sharing has ended to and from an argument list whose single
 * item is the room id, and renders it as text.
 */
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Passes true where the other constructor passes false. That flag matters because 0 is a readable
// room id: a list holding 0 gives a real command, while an empty list gives this one.
NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand()
    : NetworkMessage(NetworkMessageType::NotifyScreenSharingFinishedCommand, true)
{
}

NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand(qint64 roomId)
    : NetworkMessage(NetworkMessageType::NotifyScreenSharingFinishedCommand, false)
    , m_roomId(roomId)
{
}

NotifyScreenSharingFinishedCommand NotifyScreenSharingFinishedCommand::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    if (!args.getInt64(0, &roomId)) {
        WRONG_ARGS_LOG.log(args);
        return NotifyScreenSharingFinishedCommand();
    }
    return NotifyScreenSharingFinishedCommand(roomId);
}

ArgList NotifyScreenSharingFinishedCommand::toArgs() const
{
    ArgList args;
    args.addInt64(m_roomId);
    return args;
}

QString NotifyScreenSharingFinishedCommand::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    return builder.toString();
}

} // namespace client_server_protocol
