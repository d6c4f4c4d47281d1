/*
 * Declares the socket side of the control link as a QObject driven by its slots and timers. Its
 * owner calls start(), stop() and sendToServer() and learns of progress through three signals,
 * while the onSocket slots take the events of the one QSslSocket held at a time. Bytes in either
 * direction have a buffer each, and separate timers serve reconnecting, the handshake, stalls and
 * flushing.
 */
#pragma once

#include "ControlLinkTimings.h"
#include "prime/HostPort.h"

#include <QAbstractSocket>
#include <QAuthenticator>
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QSslError>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

class GreenTimer;

namespace torvex_server_control_executor_impl {

// The TLS link to the control server: frames out, frames in, and a new attempt 1 to 5 steps after every loss,
// at most one pending. The peer's certificate is checked against the process's CA certificates and host name.
class ClientConnection : public QObject
{
    Q_OBJECT
public:
    ClientConnection(const HostPort &serverHostPort, const ControlLinkTimings &timings, QObject *parent = nullptr);

    bool isReconnectScheduled() const { return m_reconnectScheduled; }

Q_SIGNALS:
    void connectedToServer();
    // The executor replaces its link session on this signal, which drops password work still
    // queued for the old connection.
    void disconnectedFromServer();
    // The executor parses each emission as one whole message, so the bytes must be neither a
    // fragment nor several messages joined.
    void incomingMessage(const QByteArray &message);

public Q_SLOTS:
    void start();
    void stop();
    // The executor's ping timer runs from construction, so this can be called while no link is up.
    void sendToServer(const QByteArray &message);
    void onSocketEncrypted();
    void onSocketEncryptedBytesWritten(qint64 written);
    void onSocketModeChanged(QSslSocket::SslMode mode);
    void onSocketPeerVerifyError(const QSslError &error);
    void onSocketPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *authenticator);
    void onSocketSslErrors(const QList<QSslError> &errors);
    void onSocketConnected();
    void onSocketDisconnected();
    void onSocketError(QAbstractSocket::SocketError socketError);
    void onSocketHostFound();
    void onSocketProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void onSocketStateChanged(QAbstractSocket::SocketState socketState);
    void onSocketReadyRead();
    void renewSocket();
    void flushOutBuffer();

private:
    void dropSocket();
    void scheduleReconnect();
    void onHandshakeTimeout();
    void onStalled();

    HostPort m_serverHostPort;
    ControlLinkTimings m_timings;
    QSslSocket *m_socket = nullptr;
    QByteArray m_inBuffer;
    QByteArray m_outBuffer;
    bool m_reconnectScheduled = false;
    // The four timer pointers have no default value, unlike m_socket, so a constructor must set
    // them before anything reads them.
    GreenTimer *m_reconnectTimer;
    GreenTimer *m_handshakeTimer;
    GreenTimer *m_stallTimer;
    GreenTimer *m_flushTimer;
};

} // namespace torvex_server_control_executor_impl
