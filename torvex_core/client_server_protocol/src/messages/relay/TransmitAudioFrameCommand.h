#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// One encoded audio frame of a client in a call, sent inside a datagram. Only clients send it, so fromArgs
// alone builds it.
class TransmitAudioFrameCommand final : public NetworkMessage
{
public:
    TransmitAudioFrameCommand();

    static TransmitAudioFrameCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &serializedAudioFrame() const { return m_serializedAudioFrame; }

private:
    explicit TransmitAudioFrameCommand(const QByteArray &serializedAudioFrame);

    QByteArray m_serializedAudioFrame;
};

} // namespace client_server_protocol
