#pragma once

#include <QAbstractSocket>
#include <QObject>

class QUdpSocket;

namespace udp_datagram_processor_impl {

class UdpConnectionPool;
class UdpDatagramDispatcher;
class UdpDatagramRelay;

// Lives on the UDP thread: owns the socket, the connections and the dispatcher, and feeds every datagram
// received to the relay.
class UdpDatagramProcessorImpl : public QObject
{
public:
    explicit UdpDatagramProcessorImpl(QObject *parent = nullptr);

    UdpConnectionPool *udpConnectionPool() const { return m_udpConnectionPool; }
    UdpDatagramDispatcher *udpDatagramDispatcher() const { return m_udpDatagramDispatcher; }

    // Closes and rebinds the socket; connections and their recorded addresses stay. Ends the application with
    // status 1 when the port cannot be bound.
    void restartUdpListener(quint16 port);

private:
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);

    UdpConnectionPool *m_udpConnectionPool;
    UdpDatagramDispatcher *m_udpDatagramDispatcher;
    QUdpSocket *m_udpSocket;
    UdpDatagramRelay *m_udpDatagramRelay;
};

} // namespace udp_datagram_processor_impl
