/*
 * Runs one connection to the mail server through the states Disconnected, Connecting, Connected
 * and Ready. Socket signals, the establisher's results and the two timers lead to setState, which
 * does the work of entering a state and then emits stateChanged. A failure is stored in
 * m_lastError before the change to Disconnected, because that step reads it to choose between a
 * QUIT and a silent close and to decide whether to reconnect. Each attempt gets a new QSslSocket
 * and line reader, and a new establisher once TCP is up.
 */
#include "impl/SmtpSocket.h"

#include "SslErrorText.h"
#include "impl/SmtpLineReader.h"
#include "impl/SmtpSessionEstablisher.h"

#include <QSslSocket>
#include <QtDebug>

namespace email_kit_impl {

SmtpSocket::SmtpSocket(const SmtpClientConfig &config, const SmtpClientTimeouts &timeouts, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_timeouts(timeouts)
{
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SmtpSocket::reconnect);
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &SmtpSocket::onDeadlineExpired);
    // A zero delay starts the first attempt from the event loop, so the creator can connect to
    // stateChanged before anything is emitted.
    m_reconnectTimer.start(0);
}

SmtpSocket::~SmtpSocket()
{
    // The Disconnected step without its signal: nobody may react to a dying object.
    if (m_state != Disconnected)
        closeConnection(m_state);
}

void SmtpSocket::write(const QByteArray &bytes, ReplyWait wait)
{
    // Outside Ready no deadline is armed either, so no timer waits for the reply to a command that
    // was never sent. While Disconnected, m_sslSocket is null and must not be reached.
    if (m_state != Ready)
        return;
    m_sslSocket->write(bytes);
    armDeadline(wait == ReplyWait::Content ? m_timeouts.m_contentReplyMillis : m_timeouts.m_replyMillis);
}

void SmtpSocket::writeSetupCommand(const QByteArray &bytes)
{
    if (m_state != Connected)
        return;
    m_sslSocket->write(bytes);
    armDeadline(m_timeouts.m_replyMillis);
}

void SmtpSocket::startClientEncryption()
{
    if (m_state != Connected)
        return;
    m_sslSocket->readAll();
    // The handshake gets the connect time-out; onEncrypted then goes back to the reply time-out.
    armDeadline(m_timeouts.m_connectMillis);
    m_sslSocket->startClientEncryption();
}

// The kind Connection is recoverable, which is what makes setState start the reconnect timer.
void SmtpSocket::closeAsTransient()
{
    failAndAbort(SmtpSocketError::Connection, QStringLiteral("SMTP session dropped after an unexpected reply: ")
                         + m_config.hostPortText());
}

void SmtpSocket::reconnect()
{
    setState(Connecting);
}

void SmtpSocket::setState(State state)
{
    // Repeated reports of one state end here, so a connection is closed once and stateChanged is
    // emitted only for a real change.
    if (state == m_state)
        return;
    const State previousState = m_state;
    // Stored before the actions below, since they can call back into this object: during a close,
    // write and failAndAbort must already see Disconnected.
    m_state = state;
    switch (state) {
    case Connecting:
        openConnection();
        break;
    case Connected:
        qInfo().noquote() << QStringLiteral("Connected to: ") + m_config.hostPortText();
        // The greeting is awaited like any reply; over SMTPS the handshake's own deadline replaces this one.
        armDeadline(m_timeouts.m_replyMillis);
        m_establisher = new SmtpSessionEstablisher(this);
        connect(m_establisher, &SmtpSessionEstablisher::stateChanged, this,
                &SmtpSocket::onSmtpSessionEstablisherStateChanged);
        break;
    case Ready:
        discardEstablisher();
        break;
    case Disconnected:
        qInfo().noquote() << QStringLiteral("Connection closed: ") + m_config.hostPortText();
        // Needs the state from before the change, since m_state already reads Disconnected here.
        closeConnection(previousState);
        // A close without an error and a Connection error are retried. After Encryption,
        // SmtpServer, Auth or Other the socket stays Disconnected until reconnect() is called.
        if (m_lastError.isNull() || m_lastError.isRecoverable())
            m_reconnectTimer.start(m_timeouts.m_reconnectMillis);
        break;
    }
    // Emitted last, so a listener that reacts to Disconnected already finds sslSocket() null.
    Q_EMIT stateChanged();
}

void SmtpSocket::openConnection()
{
    qInfo().noquote() << QStringLiteral("Connecting to: ") + m_config.hostPortText();
    // An error left from the last attempt would suppress the QUIT and could stop the reconnect
    // when this session ends.
    m_lastError = SmtpSocketError();
    m_abortOnClose = false;
    m_sslSocket = new QSslSocket(this);
    m_sslSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    connect(m_sslSocket, &QAbstractSocket::stateChanged, this, &SmtpSocket::onSocketStateChanged);
    connect(m_sslSocket, &QAbstractSocket::errorOccurred, this, &SmtpSocket::onSocketErrorOccured);
    connect(m_sslSocket, &QSslSocket::sslErrors, this, &SmtpSocket::onSocketSslErrorsOccured);
    connect(m_sslSocket, &QSslSocket::encrypted, this, &SmtpSocket::onEncrypted);
    auto *reader = new SmtpLineReader(m_sslSocket, m_sslSocket);
    connect(reader, &SmtpLineReader::ready, this, &SmtpSocket::onSmtpLine);
    connect(reader, &SmtpLineReader::overflow, this, [this] {
        failAndAbort(SmtpSocketError::SmtpServer,
                     QStringLiteral("SMTP reply too long from: ") + m_config.hostPortText());
    });
    armDeadline(m_timeouts.m_connectMillis);
    // Comes after the signals are connected and the deadline is running, since connectToHost can
    // emit stateChanged before it returns.
    m_sslSocket->connectToHost(m_config.host(), m_config.port(), QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
}

void SmtpSocket::closeConnection(State previousState)
{
    m_deadlineTimer.stop();
    discardEstablisher();
    if (!m_sslSocket)
        return;
    // Just a session that reached Ready and ended without an error is sent a QUIT.
    if (m_lastError.isNull() && previousState == Ready) {
        m_sslSocket->write(QByteArrayLiteral("QUIT\r\n"));
        if (m_sslSocket->bytesToWrite() > 0)
            m_sslSocket->flush();
    }
    QSslSocket *sslSocket = m_sslSocket;
    m_sslSocket = nullptr;
    // Cut every connection first: closing emits signals, and the reader must see no more bytes.
    sslSocket->disconnect();
    for (QObject *child : sslSocket->children())
        child->disconnect();
    // abort drops unsent data and closes at once, which suits a server that stalls;
    // disconnectFromHost first tries to send what is pending, such as the QUIT.
    if (m_abortOnClose)
        sslSocket->abort();
    else
        sslSocket->disconnectFromHost();
    // This can run inside a signal of the same socket, so it must not be deleted before control
    // returns to the event loop.
    sslSocket->deleteLater();
}

// Called from inside the establisher's own notification, so it is deleted later and cut off at once.
void SmtpSocket::discardEstablisher()
{
    if (!m_establisher)
        return;
    disconnect(this, nullptr, m_establisher, nullptr);
    m_establisher->disconnect(this);
    m_establisher->deleteLater();
    m_establisher = nullptr;
}

void SmtpSocket::failAndAbort(SmtpSocketError::Kind kind, const QString &warning)
{
    // A late failure must not replace the error that closed the connection.
    if (m_state == Disconnected)
        return;
    qWarning().noquote() << warning;
    // The error and the abort flag are set before setState, because closing reads both.
    m_lastError = SmtpSocketError(kind);
    m_abortOnClose = true;
    setState(Disconnected);
}

void SmtpSocket::onSocketStateChanged(QAbstractSocket::SocketState socketState)
{
    if (socketState == QAbstractSocket::ConnectedState) {
        setState(Connected);
    } else if (socketState == QAbstractSocket::UnconnectedState) {
        const QAbstractSocket::SocketError error = m_sslSocket->error();
        if (error == QAbstractSocket::UnknownSocketError) {
            // The socket names its error only after this signal; its errorOccurred comes next and decides.
            // Should none come, the connection is closed without an error a turn later.
            const QSslSocket *sslSocket = m_sslSocket;
            // The captured pointer ties the check to this attempt: if another socket is in use by
            // then, the old one's end is ignored.
            QMetaObject::invokeMethod(this, [this, sslSocket] {
                if (m_sslSocket == sslSocket && m_state != Disconnected)
                    setState(Disconnected);
            }, Qt::QueuedConnection);
            return;
        }
        m_lastError = SmtpSocketError::fromSocketError(error);
        qWarning() << "Socket Error:" << error;
        setState(Disconnected);
    }
}

void SmtpSocket::onSmtpSessionEstablisherStateChanged()
{
    // The three failure states set kinds that are not recoverable, so no reconnect follows them.
    // Intermediate states need no action here.
    switch (m_establisher->state()) {
    case SmtpSessionEstablisher::SessionReady:
        setState(Ready);
        break;
    case SmtpSessionEstablisher::AuthFailed:
        m_lastError = SmtpSocketError(SmtpSocketError::Auth);
        setState(Disconnected);
        break;
    case SmtpSessionEstablisher::EncryptionFailed:
        m_lastError = SmtpSocketError(SmtpSocketError::Encryption);
        setState(Disconnected);
        break;
    case SmtpSessionEstablisher::SmtpServerFailed:
        m_lastError = SmtpSocketError(SmtpSocketError::SmtpServer);
        setState(Disconnected);
        break;
    default:
        break;
    }
}

void SmtpSocket::onSocketErrorOccured(QAbstractSocket::SocketError error)
{
    qWarning() << "Socket Error:" << error;
    m_lastError = SmtpSocketError::fromSocketError(error);
    setState(Disconnected);
}

void SmtpSocket::onSocketSslErrorsOccured(const QList<QSslError> &errors)
{
    // This handler just logs and does not ignore the errors, so QSslSocket ends the handshake and
    // its errorOccurred closes the connection.
    qWarning().noquote() << QStringLiteral("SSL Handshake failed: ") + sslErrorsToString(errors);
}

void SmtpSocket::onSmtpLine(const SmtpLine &line)
{
    // Earlier lines of a reply leave the deadline running, so a reply that never finishes still
    // times out. The stop must precede the signal: a listener may write the next command at once,
    // and a later stop would cancel that command's deadline.
    if (line.m_isLast)
        m_deadlineTimer.stop();
    Q_EMIT newSmtpLine(line);
}

void SmtpSocket::onEncrypted()
{
    // Over SMTPS the greeting follows the handshake; after STARTTLS the EHLO written next restarts the wait.
    armDeadline(m_timeouts.m_replyMillis);
}

void SmtpSocket::onDeadlineExpired()
{
    failAndAbort(SmtpSocketError::Connection,
                 QStringLiteral("SMTP server did not answer in time: ") + m_config.hostPortText());
}

void SmtpSocket::armDeadline(qint64 millis)
{
    // Starting a running timer restarts it, so there is one deadline at a time and the latest call
    // sets its length.
    m_deadlineTimer.start(std::chrono::milliseconds(millis));
}

} // namespace email_kit_impl
