/*
 * Wires the pool, dispatcher, socket and relay together and drains received datagrams from the
 * socket into the relay, which sends through the writer it is given. Nothing is received until
 * restartUdpListener has bound the socket. The parts are children of this object, so moving it to
 * another thread takes them along.
 */
#include "impl/UdpDatagramProcessorImpl.h"

#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramRelay.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtDebug>

namespace udp_datagram_processor_impl {

// The relay's writer copies the socket pointer, so m_udpSocket has to be declared, and thus
// initialized, before m_udpDatagramRelay.
UdpDatagramProcessorImpl::UdpDatagramProcessorImpl(QObject *parent)
    : QObject(parent)
    , m_udpConnectionPool(new UdpConnectionPool(this))
    , m_udpDatagramDispatcher(new UdpDatagramDispatcher(m_udpConnectionPool, this))
    , m_udpSocket(new QUdpSocket(this))
    , m_udpDatagramRelay(new UdpDatagramRelay(
          m_udpConnectionPool, m_udpDatagramDispatcher,
          [socket = m_udpSocket](const QNetworkDatagram &datagram) { socket->writeDatagram(datagram); }, this))
{
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &UdpDatagramProcessorImpl::onReadyRead);
    connect(m_udpSocket, &QUdpSocket::errorOccurred, this, &UdpDatagramProcessorImpl::onSocketError);
}

void UdpDatagramProcessorImpl::restartUdpListener(quint16 port)
{
    m_udpSocket->close();
    if (m_udpSocket->bind(QHostAddress::Any, port, QAbstractSocket::ShareAddress))
        return;
    qCritical() << "Failed to bind UDP socket to port:" << port;
    // Posted to the application object, so that exit runs in that object's thread once its event
    // loop is running; called before the loop starts, exit would have no effect.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
}

void UdpDatagramProcessorImpl::onReadyRead()
{
    // One byte over the limit is enough to tell an oversized datagram; the rest of it is discarded unread.
    while (m_udpSocket->hasPendingDatagrams())
        m_udpDatagramRelay->processDatagram(m_udpSocket->receiveDatagram(UdpDatagramRelay::MaxDatagramSize + 1));
}

void UdpDatagramProcessorImpl::onSocketError(QAbstractSocket::SocketError error)
{
    qCritical() << "UdpListener socket error:" << error << m_udpSocket->errorString();
}

} // namespace udp_datagram_processor_impl
