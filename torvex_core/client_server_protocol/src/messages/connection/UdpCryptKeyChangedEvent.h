#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// Hands the session the key of its UDP datagrams.
class UdpCryptKeyChangedEvent final : public NetworkMessage
{
public:
    UdpCryptKeyChangedEvent();
    explicit UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey);

    static UdpCryptKeyChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // The key is a secret: only its length is shown.
    QString toString() const override;

    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

private:
    QByteArray m_udpCryptKey;
};

} // namespace client_server_protocol
