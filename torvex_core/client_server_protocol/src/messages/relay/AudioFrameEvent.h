#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// One audio frame of a call passed on to a receiver, naming its sender and audio channel.
class AudioFrameEvent final : public NetworkMessage
{
public:
    AudioFrameEvent();
    AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId, const QByteArray &serializedAudioFrame);

    static AudioFrameEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 senderUserId() const { return m_senderUserId; }
    qint32 audioChannelId() const { return m_audioChannelId; }
    const QByteArray &serializedAudioFrame() const { return m_serializedAudioFrame; }

private:
    qint64 m_senderUserId = 0;
    qint32 m_audioChannelId = 0;
    QByteArray m_serializedAudioFrame;
};

} // namespace client_server_protocol
