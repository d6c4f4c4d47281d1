/*
 * Runs a small echo server on the thread of the test. A socket goes from the listener to the pool
 * once it is encrypted, the pool's messages go to the echo processor, and each new connection is
 * queued until takeConnection fetches it. The callbacks work on the members of this object, so the
 * order of destruction matters.
 */
#include "TransportTestServer.h"

#include "TcpConnection.h"
#include "TlsServerSocket.h"
#include "TransportTestCertificate.h"
#include "WaitUntil.h"

#include <QTimer>

TransportTestServer::TransportTestServer()
    : m_pool(std::make_unique<TcpConnectionPool>())
{
    QObject::connect(m_pool.get(), &TcpConnectionPool::networkMessage, &m_processor,
                     &EchoNetworkMessageProcessor::onNetworkMessage);
    // The list holds guarded pointers, so a connection deleted before a test takes it turns null
    // instead of dangling.
    QObject::connect(m_pool.get(), &TcpConnectionPool::connectionCreated, &m_processor,
                     [this](TcpConnection *connection) { m_untakenConnections.append(connection); });
    const SslCertificate &certificate = TransportTestCertificate::get();
    m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                                               certificate.privateKey());
    QObject::connect(m_listener.get(), &TcpListener::newConnection, &m_processor, [this](QTcpSocket *socket) {
        if (m_socketHandler) {
            m_socketHandler(socket);
            return;
        }
        // As after the sniffing, the pool gets the socket once its TLS handshake is done.
        auto *const sslSocket = qobject_cast<TlsServerSocket *>(socket);
        // With no handshake to wait for, the encrypted signal would not come, so the socket is
        // passed on at once.
        if (!sslSocket || sslSocket->isEncrypted()) {
            m_pool->newConnection(socket);
            return;
        }
        // A socket that fails its handshake dies here, as it would in the sniffing.
        const auto dropOnDisconnect = std::make_shared<QMetaObject::Connection>(
            QObject::connect(sslSocket, &QAbstractSocket::disconnected, sslSocket, &QObject::deleteLater));
        // Created empty first, because the lambda needs the handle of the very connection that is
        // being made; the assignment fills it afterwards.
        const auto handOver = std::make_shared<QMetaObject::Connection>();
        *handOver = QObject::connect(sslSocket, &TlsServerSocket::encrypted, &m_processor,
                                     [this, sslSocket, dropOnDisconnect, handOver] {
                                         // Left in place, this would still delete the socket at
                                         // its disconnect after the pool had taken it.
                                         QObject::disconnect(*dropOnDisconnect);
                                         QObject::disconnect(*handOver);
                                         // On a later turn: the socket is still inside its own signal here,
                                         // and must not change threads under it.
                                         QTimer::singleShot(0, &m_processor,
                                                            [this, sslSocket] { m_pool->newConnection(sslSocket); });
                                     });
    });
}

TransportTestServer::~TransportTestServer()
{
    // The listener goes first, as its callback uses the pool. The pool follows while the processor
    // and the list of untaken connections still exist; plain member destruction would end those
    // two before it.
    m_listener.reset();
    m_pool.reset();
}

bool TransportTestServer::isListening() const
{
    return m_listener && m_listener->isListening();
}

quint16 TransportTestServer::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

TcpConnection *TransportTestServer::takeConnection(int timeoutMillis)
{
    (void)waitUntil([this] { return !m_untakenConnections.isEmpty(); }, timeoutMillis);
    // Entries whose connection is gone are dropped. If that empties the list, the result is null
    // even though the time-out has not passed.
    while (!m_untakenConnections.isEmpty()) {
        if (TcpConnection *const connection = m_untakenConnections.takeFirst())
            return connection;
    }
    return nullptr;
}
