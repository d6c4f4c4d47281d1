#pragma once

#include "TlsServerContext.h"
#include "prime/HostPort.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>

// The listening socket for native clients and HTTP peers. Listens from construction on; every accepted
// connection becomes a TlsServerSocket with the given certificate and key, all sharing one TLS context (a
// plain socket when the certificate is null), handed out through newConnection before its handshake ends.
// A TLS handshake that takes longer than HandshakeTimeoutMillis ends its connection, whoever holds the socket.
// A failed bind ends the process with exit status -1: the server is of no use without its listener. It ends
// through std::quick_exit, so the program's std::at_quick_exit handlers still run.
class TcpListener : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr qint64 HandshakeTimeoutMillis = 30000;

    TcpListener(const HostPort &hostPort, const QSslCertificate &certificate, const QSslKey &key,
                QObject *parent = nullptr);

signals:
    // The receiver owns the socket, which has no parent; with a certificate it is a TlsServerSocket.
    void newConnection(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    TlsServerContext m_tlsContext;
    bool m_isTls = false;
};
