#pragma once

#include "prime/HostPort.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>

// The listening socket for native clients and HTTP peers. Listens from construction on; every accepted
// connection becomes a server-side TLS socket with the given certificate and key (a plain socket when the
// certificate is null), handed out through newConnection before its handshake ends.
// A failed bind ends the process with exit status -1: the server is of no use without its listener.
class TcpListener : public QTcpServer
{
    Q_OBJECT

public:
    TcpListener(const HostPort &hostPort, const QSslCertificate &certificate, const QSslKey &key,
                QObject *parent = nullptr);

signals:
    // The receiver owns the socket, which has no parent; with a certificate it is a QSslSocket.
    void newConnection(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};
