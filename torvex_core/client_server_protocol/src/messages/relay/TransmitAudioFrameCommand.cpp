/*
 * Converts an audio frame command to and from an argument list with a single item, the frame's
 * bytes at index 0, so fromArgs and toArgs must agree on that position. A list whose first item
 * can't be read as bytes is logged and gives a default-constructed command.
 */
#include "messages/relay/TransmitAudioFrameCommand.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

TransmitAudioFrameCommand::TransmitAudioFrameCommand()
    : NetworkMessage(NetworkMessageType::TransmitAudioFrameCommand, true)
{
}

TransmitAudioFrameCommand::TransmitAudioFrameCommand(const QByteArray &serializedAudioFrame)
    : NetworkMessage(NetworkMessageType::TransmitAudioFrameCommand, false)
    , m_serializedAudioFrame(serializedAudioFrame)
{
}

TransmitAudioFrameCommand TransmitAudioFrameCommand::fromArgs(const ArgList &args)
{
    QByteArray serializedAudioFrame;
    if (!args.getByteArray(0, &serializedAudioFrame)) {
        WRONG_ARGS_LOG.log(args);
        return TransmitAudioFrameCommand();
    }
    return TransmitAudioFrameCommand(serializedAudioFrame);
}

ArgList TransmitAudioFrameCommand::toArgs() const
{
    ArgList args;
    args.addByteArray(m_serializedAudioFrame);
    return args;
}

QString TransmitAudioFrameCommand::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Only the byte count goes into the text, which keeps it short whatever the size of the frame.
    builder.addInt64(QStringLiteral("m_serializedAudioFrame.size()"), m_serializedAudioFrame.size());
    return builder.toString();
}

} // namespace client_server_protocol
