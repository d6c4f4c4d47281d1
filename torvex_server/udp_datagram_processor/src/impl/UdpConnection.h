#pragma once

#include "AesCrypt.h"
#include "impl/RecentInitVectors.h"
#include "values/UserIntercomSummary.h"

#include <QByteArray>
#include <QHostAddress>
#include <QtGlobal>

#include <memory>

namespace udp_datagram_processor_impl {

// The UDP side of one user session: who it is, where its datagrams come from and how to encrypt for it.
struct UdpConnection
{
    UdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash);
    UdpConnection(const UdpConnection &) = delete;
    UdpConnection &operator=(const UdpConnection &) = delete;

    // A key of the one size the cipher takes; anything else would only make AesCrypt log on every datagram.
    bool hasValidUdpCryptKey() const;
    // The cipher of the session's datagrams, made for the first: most sessions never send one.
    AesCrypt &aesCrypt();

    // A process-wide counter from 1, never reused, so that receivers can tell the channels of one user apart.
    static qint32 nextAudioChannelId();

    qint64 m_userId = 0;
    QByteArray m_userSessionId;
    QByteArray m_userSessionIdHash;
    qint32 m_audioChannelId = 0;
    UserIntercomSummary m_userIntercomSummary;
    bool m_isVoiceEchoEnabled = false;
    QHostAddress m_senderAddress;
    quint16 m_senderPort = 0;
    // The server address that the latest valid datagram was sent to: frames for the session leave from it, as
    // on a host with several addresses a client only accepts them from the address it talks to.
    QHostAddress m_localAddress;
    QByteArray m_udpCryptKey;
    std::unique_ptr<AesCrypt> m_aesCrypt;
    RecentInitVectors m_recentInitVectors;
    // The latest receiver search of the dispatcher that met this connection (UdpDatagramDispatcher).
    quint64 m_candidateSearch = 0;
};

} // namespace udp_datagram_processor_impl
