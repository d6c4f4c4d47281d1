#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>

#include <functional>

namespace udp_datagram_processor_impl {

struct UdpConnection;
class ThrottledCriticalLine;
class UdpConnectionPool;
class UdpDatagramDispatcher;

// Checks which session sent a datagram, learns where it came from and relays its audio frame to the
// listeners; everything that does not check out is dropped without a reply.
//
// Every datagram takes this path, so it reads the lists in place instead of building ArgList objects and
// messages, and ciphers into buffers it keeps: a relayed frame costs no allocation beyond the socket's.
// Bytes that are not the plain form of an audio frame command take the general message reader.
class UdpDatagramRelay : public QObject
{
public:
    using DatagramWriter = std::function<void(const QNetworkDatagram &datagram)>;

    // Frames are far smaller; a bigger datagram is not read whole.
    static constexpr qsizetype MaxDatagramSize = 8192;

    UdpDatagramRelay(UdpConnectionPool *udpConnectionPool, UdpDatagramDispatcher *udpDatagramDispatcher,
                     DatagramWriter writer, QObject *parent = nullptr);

    void processDatagram(const QNetworkDatagram &datagram);

private:
    void processMessage(QByteArrayView serializedMessage, const UdpConnection *sender);
    void processTransmitAudioFrameCommand(QByteArrayView serializedAudioFrame, const UdpConnection *sender);
    // [session id, AudioFrameEvent] with a session id of that size, the id bytes left to fill in.
    void writePlainEvent(qsizetype userSessionIdSize, QByteArrayView serializedAudioFrame,
                         const UdpConnection *sender);

    UdpConnectionPool *m_udpConnectionPool;
    UdpDatagramDispatcher *m_udpDatagramDispatcher;
    DatagramWriter m_writer;
    ThrottledCriticalLine *m_unknownSessionIdHashLine;

    // Kept between datagrams so that their storage is reused.
    QByteArray m_decrypted;
    QByteArray m_plainEvent;
    QByteArray m_encrypted;
    QList<UdpConnection *> m_receivers;
    QNetworkDatagram m_outgoing;
};

} // namespace udp_datagram_processor_impl
