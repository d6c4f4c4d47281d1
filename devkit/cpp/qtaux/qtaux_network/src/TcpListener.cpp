#include "TcpListener.h"

#include "TlsServerSocket.h"

#include <QHostInfo>
#include <QtDebug>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The address that the host-port names: an IP literal (an IPv6 one without its brackets), "localhost" as the
// IPv4 loopback, or else the first address that the name resolves to. Null, with the reason in error, when
// it names nothing.
QHostAddress listenAddressOf(const HostPort &hostPort, QString *error)
{
    switch (hostPort.hostKind()) {
    case HostPort::HostKind::Ipv4Literal:
    case HostPort::HostKind::Ipv6Literal: {
        const QHostAddress address(hostPort.hostWithoutBrackets());
        if (!address.isNull())
            return address;
        break;
    }
    case HostPort::HostKind::Name: {
        if (hostPort.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            return QHostAddress(QHostAddress::LocalHost);
        const QHostInfo info = QHostInfo::fromName(hostPort.host());
        if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty())
            return info.addresses().constFirst();
        *error = info.error() != QHostInfo::NoError ? info.errorString() : QStringLiteral("No address found");
        return QHostAddress();
    }
    case HostPort::HostKind::Invalid:
        break;
    }
    *error = QStringLiteral("Neither an IP address nor a host name");
    return QHostAddress();
}

[[noreturn]] void endProcessAfterFailedBind()
{
    // At once: no event loop, no static destructors; only what the log wrote so far is flushed, and the
    // program's std::at_quick_exit handlers release what must not outlive the process (its lock files).
    std::fflush(nullptr);
    std::quick_exit(-1);
}

} // namespace

TcpListener::TcpListener(const HostPort &hostPort, const QSslCertificate &certificate, const QSslKey &key,
                         QObject *parent)
    : QTcpServer(parent)
    , m_tlsContext(certificate.isNull() ? TlsServerContext() : TlsServerContext::create(certificate, key))
    , m_isTls(!certificate.isNull())
{
    const QString hostPortText = hostPort.toHostPortString();
    qDebug().noquote() << QStringLiteral("Starting listening on ") + hostPortText + QStringLiteral("...");
    QString error;
    const QHostAddress address = listenAddressOf(hostPort, &error);
    if (address.isNull() || !listen(address, hostPort.port())) {
        if (!address.isNull())
            error = errorString();
        qCritical().noquote() << QStringLiteral("Cannot listen on ") + hostPortText
                + QStringLiteral(". Error from QTcpServer: ") + error;
        endProcessAfterFailedBind();
    }
    qDebug().noquote() << QStringLiteral("Successfully bound to ")
            + HostPort(serverAddress().toString(), serverPort()).toHostPortString()
            + QStringLiteral(". Waiting for incoming connections.");
}

void TcpListener::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_isTls) {
        auto *const tlsSocket = new TlsServerSocket(m_tlsContext);
        tlsSocket->setHandshakeTimeout(HandshakeTimeoutMillis);
        socket = tlsSocket;
    } else {
        socket = new QTcpSocket;
    }
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        qCritical().noquote() << "Cannot set socket descriptor:" << socketDescriptor;
        socket->deleteLater();
        // The socket did not adopt the descriptor; closing it drops the connection instead of leaking it.
        ::close(int(socketDescriptor));
        return;
    }
    emit newConnection(socket);
}
