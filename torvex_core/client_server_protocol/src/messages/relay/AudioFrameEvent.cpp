/*
 * Converts a relayed audio frame to and from its argument list and renders it as text. The items
 * are addressed by position, sender 0, channel 1, frame bytes 2, which must match the order in
 * which toArgs() appends them.
 */
#include "messages/relay/AudioFrameEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The true given to the base, against false in the other constructor, sets the event returned for
// an unreadable list apart from a real one.
AudioFrameEvent::AudioFrameEvent()
    : NetworkMessage(NetworkMessageType::AudioFrameEvent, true)
{
}

AudioFrameEvent::AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId, const QByteArray &serializedAudioFrame)
    : NetworkMessage(NetworkMessageType::AudioFrameEvent, false)
    , m_senderUserId(senderUserId)
    , m_audioChannelId(audioChannelId)
    , m_serializedAudioFrame(serializedAudioFrame)
{
}

AudioFrameEvent AudioFrameEvent::fromArgs(const ArgList &args)
{
    qint64 senderUserId = 0;
    qint32 audioChannelId = 0;
    QByteArray serializedAudioFrame;
    // The chain stops at the first item that fails, so later variables may keep their initial
    // values; none of them is used in that case.
    if (!(args.getInt64(0, &senderUserId) && args.getInt32(1, &audioChannelId)
          && args.getByteArray(2, &serializedAudioFrame))) {
        WRONG_ARGS_LOG.log(args);
        return AudioFrameEvent();
    }
    return AudioFrameEvent(senderUserId, audioChannelId, serializedAudioFrame);
}

ArgList AudioFrameEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_senderUserId);
    args.addInt32(m_audioChannelId);
    args.addByteArray(m_serializedAudioFrame);
    return args;
}

QString AudioFrameEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_senderUserId"), m_senderUserId);
    builder.addInt(QStringLiteral("m_audioChannelId"), m_audioChannelId);
    // Only the byte count is printed, which keeps the audio data itself out of the text.
    builder.addInt64(QStringLiteral("m_serializedAudioFrame.size()"), m_serializedAudioFrame.size());
    return builder.toString();
}

} // namespace client_server_protocol
