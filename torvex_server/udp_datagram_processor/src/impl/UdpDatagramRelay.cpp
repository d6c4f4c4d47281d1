#include "impl/UdpDatagramRelay.h"

#include "core/NetworkMessage.h"
#include "impl/ThrottledCriticalLine.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "serialization/ArgList.h"
#include "serialization/ArgListByteForm.h"

#include <QSharedPointer>
#include <QtEndian>

#include <cstring>

namespace udp_datagram_processor_impl {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TransmitAudioFrameCommand;

namespace {

constexpr qsizetype kRelayInitVectorSize = 16;
// The vector and the session id item (tag, length, 32 bytes): anything shorter cannot be a session's datagram.
constexpr qsizetype kRelayMinEncryptedSize = kRelayInitVectorSize + 1 + 4 + 32;
constexpr qint64 kRelayUnknownHashLogWindowMillis = 10'000;
constexpr qsizetype kRelayItemPrefixSize = 1 + 4;
constexpr qsizetype kRelayMessageTypeSize = 2;

// The payload of the byte-array item that starts at *offset in list bytes that ArgListByteForm::isValid
// accepted, as ArgList::getByteArray reads it; *offset moves to the next item. False when the item there is
// of another type or there is none.
bool relayByteArrayItem(QByteArrayView list, qsizetype *offset, QByteArrayView *payload)
{
    const qsizetype at = *offset;
    if (list.size() - at < kRelayItemPrefixSize || ArgList::typeFromByte(list[at]) != ArgList::Type::ByteArray)
        return false;
    const qint32 length = qFromLittleEndian<qint32>(list.data() + at + 1);
    if (length < 0 || list.size() - at - kRelayItemPrefixSize < length)
        return false;
    *payload = list.sliced(at + kRelayItemPrefixSize, length);
    *offset = at + kRelayItemPrefixSize + length;
    return true;
}

// The first two items of list bytes, when the bytes are a valid list and the items byte arrays; `second`
// is left empty and `hasSecond` false when the list ends after the first.
bool relayLeadingByteArrays(QByteArrayView list, QByteArrayView *first, QByteArrayView *second, bool *hasSecond)
{
    if (!ArgListByteForm::isValid(list))
        return false;
    qsizetype offset = 0;
    if (!relayByteArrayItem(list, &offset, first))
        return false;
    *hasSecond = relayByteArrayItem(list, &offset, second);
    return true;
}

// The frame of a TransmitAudioFrameCommand in its plain byte form, read as NetworkMessage::createFromByteArray
// and TransmitAudioFrameCommand::fromArgs would read it; false for any other bytes (compressed forms, other
// types, malformed arguments), which go to the general reader and its log lines.
bool relayPlainAudioFrame(QByteArrayView serializedMessage, QByteArrayView *frame)
{
    if (serializedMessage.size() < kRelayMessageTypeSize
        || qFromLittleEndian<qint16>(serializedMessage.data()) != NetworkMessageType::TransmitAudioFrameCommand)
        return false;
    const QByteArrayView args = serializedMessage.sliced(kRelayMessageTypeSize);
    qsizetype offset = 0;
    return ArgListByteForm::isValid(args) && relayByteArrayItem(args, &offset, frame);
}

char *relayWriteItemPrefix(char *at, ArgList::Type type, qint32 length)
{
    *at = char(type);
    qToLittleEndian(length, at + 1);
    return at + kRelayItemPrefixSize;
}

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
    QByteArrayView userSessionIdHash;
    QByteArrayView encrypted;
    bool hasEncrypted = false;
    if (!relayLeadingByteArrays(data, &userSessionIdHash, &encrypted, &hasEncrypted))
        return;
    // A key over the datagram's own bytes, for the look-up only.
    UdpConnection *const sender = m_udpConnectionPool->udpConnectionByUserSessionIdHash(
        QByteArray::fromRawData(userSessionIdHash.data(), userSessionIdHash.size()));
    if (!sender) {
        m_unknownSessionIdHashLine->report();
        return;
    }

    if (!hasEncrypted || encrypted.size() < kRelayMinEncryptedSize || !sender->hasValidUdpCryptKey())
        return;
    const quint64 initVectorPrefix = qFromUnaligned<quint64>(encrypted.data());
    if (sender->m_recentInitVectors.contains(initVectorPrefix))
        return;
    if (!sender->aesCrypt().decryptInto(encrypted, sender->m_udpCryptKey, &m_decrypted))
        return;
    QByteArrayView userSessionId;
    QByteArrayView serializedMessage;
    bool hasMessage = false;
    if (!relayLeadingByteArrays(m_decrypted, &userSessionId, &serializedMessage, &hasMessage)
        || userSessionId != QByteArrayView(sender->m_userSessionId))
        return;

    sender->m_recentInitVectors.remember(initVectorPrefix);
    sender->m_senderAddress = datagram.senderAddress();
    sender->m_senderPort = quint16(datagram.senderPort());
    sender->m_localAddress = datagram.destinationAddress();

    if (hasMessage)
        processMessage(serializedMessage, sender);
}

void UdpDatagramRelay::processMessage(QByteArrayView serializedMessage, const UdpConnection *sender)
{
    QByteArrayView frame;
    if (relayPlainAudioFrame(serializedMessage, &frame)) {
        processTransmitAudioFrameCommand(frame, sender);
        return;
    }
    const QSharedPointer<NetworkMessage> message(NetworkMessage::createFromByteArray(serializedMessage.toByteArray()));
    if (!message || message->isNull() || message->type() != NetworkMessageType::TransmitAudioFrameCommand)
        return;
    processTransmitAudioFrameCommand(static_cast<const TransmitAudioFrameCommand &>(*message).serializedAudioFrame(),
                                     sender);
}

void UdpDatagramRelay::processTransmitAudioFrameCommand(QByteArrayView serializedAudioFrame,
                                                        const UdpConnection *sender)
{
    m_udpDatagramDispatcher->audioFrameReceivers(sender, &m_receivers);
    qsizetype plainUserSessionIdSize = -1;
    for (UdpConnection *const receiver : std::as_const(m_receivers)) {
        // Checked here rather than left to AesCrypt and the socket, which would log for every frame.
        if (!receiver->hasValidUdpCryptKey() || receiver->m_senderAddress.isNull())
            continue;
        const QByteArray &userSessionId = receiver->m_userSessionId;
        // The event is written once per frame; receivers only put their own session id in front of it.
        if (userSessionId.size() != plainUserSessionIdSize) {
            plainUserSessionIdSize = userSessionId.size();
            writePlainEvent(plainUserSessionIdSize, serializedAudioFrame, sender);
        }
        if (!userSessionId.isEmpty())
            std::memcpy(m_plainEvent.data() + kRelayItemPrefixSize, userSessionId.constData(), userSessionId.size());
        if (!receiver->aesCrypt().encryptInto(m_plainEvent, receiver->m_udpCryptKey, &m_encrypted))
            continue;
        m_outgoing.setData(m_encrypted);
        m_outgoing.setSender(receiver->m_localAddress);
        m_outgoing.setDestination(receiver->m_senderAddress, receiver->m_senderPort);
        m_writer(m_outgoing);
        // Leaves m_encrypted the only owner of its storage again, for the next receiver to reuse.
        m_outgoing.setData(QByteArray());
    }
}

void UdpDatagramRelay::writePlainEvent(qsizetype userSessionIdSize, QByteArrayView serializedAudioFrame,
                                       const UdpConnection *sender)
{
    // AudioFrameEvent(sender's user id, sender's channel id, frame).toByteArray(false), laid out by hand: the
    // type, then the list [Int64, Int32, ByteArray].
    const qsizetype eventSize = kRelayMessageTypeSize + (1 + 8) + (1 + 4) + kRelayItemPrefixSize
        + serializedAudioFrame.size();
    m_plainEvent.resize(kRelayItemPrefixSize + userSessionIdSize + kRelayItemPrefixSize + eventSize);
    char *at = relayWriteItemPrefix(m_plainEvent.data(), ArgList::Type::ByteArray, qint32(userSessionIdSize));
    at += userSessionIdSize;
    at = relayWriteItemPrefix(at, ArgList::Type::ByteArray, qint32(eventSize));
    qToLittleEndian(qint16(NetworkMessageType::AudioFrameEvent), at);
    at += kRelayMessageTypeSize;
    *at++ = char(ArgList::Type::Int64);
    qToLittleEndian(qint64(sender->m_userId), at);
    at += 8;
    *at++ = char(ArgList::Type::Int32);
    qToLittleEndian(qint32(sender->m_audioChannelId), at);
    at += 4;
    at = relayWriteItemPrefix(at, ArgList::Type::ByteArray, qint32(serializedAudioFrame.size()));
    if (!serializedAudioFrame.isEmpty())
        std::memcpy(at, serializedAudioFrame.data(), serializedAudioFrame.size());
}

} // namespace udp_datagram_processor_impl
