#pragma once

#include <QObject>

#include <functional>

class QNetworkDatagram;

namespace client_server_protocol {
class TransmitAudioFrameCommand;
}

namespace udp_datagram_processor_impl {

struct UdpConnection;
class ThrottledCriticalLine;
class UdpConnectionPool;
class UdpDatagramDispatcher;

// Checks which session sent a datagram, learns where it came from and relays its audio frame to the
// listeners; everything that does not check out is dropped without a reply.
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
    void processTransmitAudioFrameCommand(const client_server_protocol::TransmitAudioFrameCommand &command,
                                          const UdpConnection *sender);

    UdpConnectionPool *m_udpConnectionPool;
    UdpDatagramDispatcher *m_udpDatagramDispatcher;
    DatagramWriter m_writer;
    ThrottledCriticalLine *m_unknownSessionIdHashLine;
};

} // namespace udp_datagram_processor_impl
