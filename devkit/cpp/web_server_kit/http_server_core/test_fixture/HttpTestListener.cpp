/*
 * Accepts test connections on a loopback port chosen by the system, counts them and passes each
 * socket to the server. The TLS listener hands over a socket with its signal, while the plain
 * QTcpServer only signals and has to be drained. The port is known only after construction, so
 * clients take it from port() or baseUrl().
 */
#include "HttpTestListener.h"

#include "HttpServer.h"
#include "OpenSslTool.h"
#include "TcpListener.h"

namespace {

const OpenSslTool::PemPair &testPair()
{
    // Made on first use and kept until exit, so the certificate and the key belong together and
    // the references handed out stay valid.
    static const OpenSslTool::PemPair pair = OpenSslTool::selfSignedPair(QStringLiteral("127.0.0.1"));
    return pair;
}

} // namespace

HttpTestListener::HttpTestListener(HttpServer *server, Kind kind)
    : m_kind(kind)
{
    if (kind == Kind::Tls) {
        auto listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                      QSslCertificate(certificatePem()),
                                                      QSslKey(privateKeyPem(), QSsl::Rsa));
        connect(listener.get(), &TcpListener::newConnection, server, [this, server](QTcpSocket *socket) {
            ++m_acceptedCount;
            server->handleIncomingConnection(socket);
        });
        m_listener = std::move(listener);
        return;
    }
    m_listener = std::make_unique<QTcpServer>();
    m_listener->listen(QHostAddress::LocalHost, 0);
    QTcpServer *const listener = m_listener.get();
    connect(listener, &QTcpServer::newConnection, server, [this, listener, server] {
        // One signal may stand for several waiting connections, so the loop takes sockets until it
        // gets null.
        while (QTcpSocket *const socket = listener->nextPendingConnection()) {
            // Qt makes the socket a child of the listener; left so, it would be deleted together
            // with the listener.
            socket->setParent(nullptr);
            ++m_acceptedCount;
            server->handleIncomingConnection(socket);
        }
    });
}

HttpTestListener::~HttpTestListener() = default;

quint16 HttpTestListener::port() const
{
    return m_listener->serverPort();
}

QByteArray HttpTestListener::baseUrl() const
{
    return (m_kind == Kind::Tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + QByteArray::number(port());
}

const QByteArray &HttpTestListener::certificatePem()
{
    return testPair().certificatePem;
}

const QByteArray &HttpTestListener::privateKeyPem()
{
    return testPair().privateKeyPem;
}
