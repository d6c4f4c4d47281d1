/*
 * Keeps a framed message link to one server over TLS and rebuilds it after failures. renewSocket
 * opens a fresh socket; outgoing messages are framed into m_outBuffer and written as the socket
 * accepts them, while received bytes gather in m_inBuffer until whole frames can be emitted.
 * Timeouts, write failures, socket errors and disconnects all end in scheduleReconnect, whose
 * timer leads back to renewSocket. Messages are accepted only while the socket is connected, so
 * callers should wait for connectedToServer before sending.
 */
#include "impl/ClientConnection.h"

#include "green_timer/GreenTimer.h"
#include "serialization/DataFrame.h"

#include <QDebug>
#include <QRandomGenerator>

namespace torvex_server_control_executor_impl {

namespace {

// The parent owns the timer. Being single-shot, it fires at most once per start, so each wait has
// to be armed anew.
GreenTimer *singleShotTimer(QObject *parent)
{
    auto *timer = new GreenTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

ClientConnection::ClientConnection(const HostPort &serverHostPort, const ControlLinkTimings &timings,
                                   QObject *parent)
    : QObject(parent), m_serverHostPort(serverHostPort), m_timings(timings),
      m_reconnectTimer(singleShotTimer(this)), m_handshakeTimer(singleShotTimer(this)),
      m_stallTimer(singleShotTimer(this)), m_flushTimer(singleShotTimer(this))
{
    connect(m_reconnectTimer, &GreenTimer::timeout, this, &ClientConnection::renewSocket);
    connect(m_handshakeTimer, &GreenTimer::timeout, this, &ClientConnection::onHandshakeTimeout);
    connect(m_stallTimer, &GreenTimer::timeout, this, &ClientConnection::onStalled);
    connect(m_flushTimer, &GreenTimer::timeout, this, &ClientConnection::flushOutBuffer);
}

void ClientConnection::start()
{
    renewSocket();
}

void ClientConnection::stop()
{
    m_reconnectScheduled = false;
    dropSocket();
}

// Forgets the socket with everything that belonged to its session, so that nothing of it reaches the next one.
void ClientConnection::dropSocket()
{
    m_inBuffer.clear();
    m_outBuffer.clear();
    m_handshakeTimer->stop();
    m_stallTimer->stop();
    m_flushTimer->stop();
    if (m_socket == nullptr)
        return;
    // Signals are cut before abort(), which could otherwise report a disconnect and reach
    // onSocketDisconnected in the middle of the cleanup. Callers that want a new attempt must
    // therefore call scheduleReconnect themselves.
    m_socket->disconnect(this);
    m_socket->abort();
    // Deletion is deferred because this can run inside one of the socket's own signals, for
    // example when a receiver of incomingMessage sends a reply and the write fails.
    m_socket->deleteLater();
    m_socket = nullptr;
}

void ClientConnection::renewSocket()
{
    m_reconnectScheduled = false;
    dropSocket();
    // With an invalid address no socket is made and no retry is scheduled; sendToServer then
    // refuses messages.
    if (!m_serverHostPort.isValid()) {
        qCritical() << QStringLiteral("Wrong params provided: m_serverHostPort=") + m_serverHostPort.toString();
        return;
    }
    m_socket = new QSslSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    qDebug() << QStringLiteral("Connecting to: ") + m_serverHostPort.toHostPortString();

    connect(m_socket, &QSslSocket::encrypted, this, &ClientConnection::onSocketEncrypted);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &ClientConnection::onSocketEncryptedBytesWritten);
    connect(m_socket, &QSslSocket::modeChanged, this, &ClientConnection::onSocketModeChanged);
    connect(m_socket, &QSslSocket::peerVerifyError, this, &ClientConnection::onSocketPeerVerifyError);
    connect(m_socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            &ClientConnection::onSocketPreSharedKeyAuthenticationRequired);
    connect(m_socket, &QSslSocket::sslErrors, this, &ClientConnection::onSocketSslErrors);
    connect(m_socket, &QSslSocket::connected, this, &ClientConnection::onSocketConnected);
    connect(m_socket, &QSslSocket::disconnected, this, &ClientConnection::onSocketDisconnected);
    connect(m_socket, &QSslSocket::errorOccurred, this, &ClientConnection::onSocketError);
    connect(m_socket, &QSslSocket::hostFound, this, &ClientConnection::onSocketHostFound);
    connect(m_socket, &QSslSocket::proxyAuthenticationRequired, this,
            &ClientConnection::onSocketProxyAuthenticationRequired);
    connect(m_socket, &QSslSocket::stateChanged, this, &ClientConnection::onSocketStateChanged);
    connect(m_socket, &QSslSocket::readyRead, this, &ClientConnection::onSocketReadyRead);

    // One deadline covers host lookup, the TCP connection and the TLS handshake; only
    // onSocketEncrypted or dropSocket stops it.
    m_handshakeTimer->startWithInterval(m_timings.handshakeTimeoutMillis);
    // Signals are connected first: a refusal may be reported before this call returns.
    m_socket->connectToHostEncrypted(m_serverHostPort.hostWithoutBrackets(), m_serverHostPort.port(),
                                     QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void ClientConnection::onHandshakeTimeout()
{
    qWarning() << "Control server connection timed out before the TLS handshake finished";
    dropSocket();
    scheduleReconnect();
}

void ClientConnection::onStalled()
{
    qWarning() << "Control server link stalled: no frame received in" << m_timings.stallTimeoutMillis << "ms";
    dropSocket();
    scheduleReconnect();
}

void ClientConnection::scheduleReconnect()
{
    // One failure can report both an error and a disconnect. The first report arms the timer, and
    // later ones neither postpone it nor draw a new delay.
    if (m_reconnectScheduled)
        return;
    m_reconnectScheduled = true;
    const quint32 r = QRandomGenerator::global()->generate();
    // Scales the 32-bit random number to 1..reconnectDelaySteps without a modulo; the product
    // needs 64 bits. With 5 steps, r = 0 gives 1, r = 2147483648 gives 1 + 2 = 3, and the largest
    // r gives 1 + 4 = 5.
    const qint64 steps = 1 + (quint64(r) * quint64(m_timings.reconnectDelaySteps) >> 32);
    qDebug().nospace() << "Next connection attempt will occur in ~" << steps << " seconds.";
    m_reconnectTimer->startWithInterval(steps * m_timings.reconnectStepMillis);
}

void ClientConnection::sendToServer(const QByteArray &message)
{
    if (m_socket == nullptr) {
        qCritical() << "m_socket is nullptr";
        return;
    }
    // A message that arrives outside ConnectedState is dropped, not queued for the next session.
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        qCritical() << "m_socket is not connected";
        return;
    }
    // Appending behind any unsent remainder keeps frames whole and in order.
    m_outBuffer.append(DataFrame(message).toByteArray());
    // A running deadline is not extended by further sends. With 90000 ms, frames sent at 0 s and
    // 30 s with nothing received still time out at 90 s.
    if (!m_stallTimer->isActive())
        m_stallTimer->startWithInterval(m_timings.stallTimeoutMillis);
    flushOutBuffer();
}

void ClientConnection::flushOutBuffer()
{
    if (m_socket == nullptr || m_outBuffer.isEmpty())
        return;
    const qint64 written = m_socket->write(m_outBuffer);
    if (written < 0) {
        // Staying silent here would end the link for good: start over with a new session.
        qCritical() << "m_socket write error";
        dropSocket();
        scheduleReconnect();
        return;
    }
    // Only the accepted bytes go: if 600 of 1000 are taken, 400 stay in front for the retry. A
    // write that accepts 0 bytes is retried the same way.
    m_outBuffer.remove(0, written);
    if (!m_outBuffer.isEmpty())
        m_flushTimer->startWithInterval(m_timings.flushRetryMillis);
}

void ClientConnection::onSocketEncrypted()
{
    m_handshakeTimer->stop();
}

void ClientConnection::onSocketEncryptedBytesWritten(qint64) {}

void ClientConnection::onSocketModeChanged(QSslSocket::SslMode) {}

void ClientConnection::onSocketPeerVerifyError(const QSslError &) {}

void ClientConnection::onSocketPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *) {}

// The errors are never ignored: the handshake fails and onSocketError schedules the next attempt.
void ClientConnection::onSocketSslErrors(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qDebug() << "TLS error:" << error.errorString();
}

void ClientConnection::onSocketConnected()
{
    qDebug() << QStringLiteral("Socket Connected to: ") + m_serverHostPort.toHostPortString();
    // This is emitted when TCP is up, before encrypted. QSslSocket holds back data written in
    // between until the handshake is done.
    Q_EMIT connectedToServer();
}

void ClientConnection::onSocketDisconnected()
{
    qDebug() << "Socket disconnected.";
    Q_EMIT disconnectedFromServer();
    // The closed socket stays in m_socket until renewSocket replaces it; meanwhile the state check
    // in sendToServer turns messages away.
    scheduleReconnect();
}

void ClientConnection::onSocketError(QAbstractSocket::SocketError socketError)
{
    qDebug() << "Socket Error:" << socketError;
    scheduleReconnect();
}

void ClientConnection::onSocketHostFound()
{
    qDebug() << "Host found";
}

void ClientConnection::onSocketProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    // No credentials are filled in, so a proxy that demands them makes the attempt fail.
    qDebug() << "Proxy authentication required";
}

void ClientConnection::onSocketStateChanged(QAbstractSocket::SocketState socketState)
{
    qDebug() << "Socket state changed to" << socketState;
}

void ClientConnection::onSocketReadyRead()
{
    if (m_socket == nullptr) {
        qCritical() << "m_socket is nullptr";
        return;
    }
    m_inBuffer.append(m_socket->readAll());
    // One readyRead may bring several frames, so the loop runs until readFrom returns a null
    // frame.
    for (DataFrame frame = DataFrame::readFrom(&m_inBuffer, DataFrame::MaxDataLength); !frame.isNull();
         frame = DataFrame::readFrom(&m_inBuffer, DataFrame::MaxDataLength)) {
        // Stopped before the emit, so that a reply sent by a receiver starts a new deadline that
        // stays armed.
        m_stallTimer->stop();
        Q_EMIT incomingMessage(frame.data());
        // A receiver may have dropped the socket through stop() or a failed send; the session is
        // then over and its buffers are already cleared.
        if (m_socket == nullptr)
            return;
    }
}

} // namespace torvex_server_control_executor_impl
