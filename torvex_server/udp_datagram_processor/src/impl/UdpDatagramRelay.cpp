#include "impl/UdpDatagramRelay.h"

#include "core/NetworkMessage.h"
#include "impl/ThrottledCriticalLine.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "serialization/ArgList.h"

#include <QNetworkDatagram>
#include <QSharedPointer>
#include <QtEndian>

namespace udp_datagram_processor_impl {

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TransmitAudioFrameCommand;

namespace {

constexpr qsizetype kRelayInitVectorSize = 16;
// The vector and the session id item (tag, length, 32 bytes): anything shorter cannot be a session's datagram.
constexpr qsizetype kRelayMinEncryptedSize = kRelayInitVectorSize + 1 + 4 + 32;
constexpr qint64 kRelayUnknownHashLogWindowMillis = 10'000;

} // namespace

UdpDatagramRelay::UdpDatagramRelay(UdpConnectionPool *udpConnectionPool,
                                   UdpDatagramDispatcher *udpDatagramDispatcher, DatagramWriter writer,
                                   QObject *parent)
    : QObject(parent)
    , m_udpConnectionPool(udpConnectionPool)
    , m_udpDatagramDispatcher(udpDatagramDispatcher)
    , m_writer(std::move(writer))
    , m_unknownSessionIdHashLine(new ThrottledCriticalLine(
          QStringLiteral("UdpConnection not found by userSessionIdHash"), kRelayUnknownHashLogWindowMillis, this))
{
}

void UdpDatagramRelay::processDatagram(const QNetworkDatagram &datagram)
{
    const QByteArray data = datagram.data();
    if (data.size() > MaxDatagramSize)
        return;
    ArgList outer;
    if (!ArgList::fromByteArray(data, &outer))
        return;
    QByteArray userSessionIdHash;
    if (!outer.getByteArray(0, &userSessionIdHash))
        return;
    UdpConnection *const sender = m_udpConnectionPool->udpConnectionByUserSessionIdHash(userSessionIdHash);
    if (!sender) {
        m_unknownSessionIdHashLine->report();
        return;
    }

    QByteArray encrypted;
    if (!outer.getByteArray(1, &encrypted) || encrypted.size() < kRelayMinEncryptedSize
        || !sender->hasValidUdpCryptKey())
        return;
    const quint64 initVectorPrefix = qFromUnaligned<quint64>(encrypted.constData());
    if (sender->m_recentInitVectors.contains(initVectorPrefix))
        return;
    ArgList inner;
    if (!ArgList::fromByteArray(sender->m_aesCrypt.decrypt(encrypted, sender->m_udpCryptKey), &inner))
        return;
    QByteArray userSessionId;
    if (!inner.getByteArray(0, &userSessionId) || userSessionId != sender->m_userSessionId)
        return;

    sender->m_recentInitVectors.remember(initVectorPrefix);
    sender->m_senderAddress = datagram.senderAddress();
    sender->m_senderPort = quint16(datagram.senderPort());
    sender->m_localAddress = datagram.destinationAddress();

    QByteArray serializedMessage;
    if (!inner.getByteArray(1, &serializedMessage))
        return;
    const QSharedPointer<NetworkMessage> message(NetworkMessage::createFromByteArray(serializedMessage));
    if (!message || message->isNull() || message->type() != NetworkMessageType::TransmitAudioFrameCommand)
        return;
    processTransmitAudioFrameCommand(static_cast<const TransmitAudioFrameCommand &>(*message), sender);
}

void UdpDatagramRelay::processTransmitAudioFrameCommand(const TransmitAudioFrameCommand &command,
                                                        const UdpConnection *sender)
{
    const QList<UdpConnection *> receivers = m_udpDatagramDispatcher->audioFrameReceivers(sender);
    if (receivers.isEmpty())
        return;
    const QByteArray serializedEvent =
        AudioFrameEvent(sender->m_userId, sender->m_audioChannelId, command.serializedAudioFrame())
            .toByteArray(false);
    QNetworkDatagram outgoing;
    for (UdpConnection *const receiver : receivers) {
        // Checked here rather than left to AesCrypt and the socket, which would log for every frame.
        if (!receiver->hasValidUdpCryptKey() || receiver->m_senderAddress.isNull())
            continue;
        ArgList plain;
        plain.addByteArray(receiver->m_userSessionId);
        plain.addByteArray(serializedEvent);
        const QByteArray encrypted = receiver->m_aesCrypt.encrypt(plain.toByteArray(), receiver->m_udpCryptKey);
        if (encrypted.isEmpty())
            continue;
        outgoing.setData(encrypted);
        outgoing.setSender(receiver->m_localAddress);
        outgoing.setDestination(receiver->m_senderAddress, receiver->m_senderPort);
        m_writer(outgoing);
    }
}

} // namespace udp_datagram_processor_impl
