#pragma once

#include "SmtpClientConfig.h"
#include "SmtpClientTimeouts.h"
#include "impl/SmtpLine.h"
#include "impl/SmtpSocketError.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QTimer>

class QSslSocket;

namespace email_kit_impl {

class SmtpSessionEstablisher;

// The client's one connection to the server: connects, lets the establisher set up the session, passes reply
// lines on, keeps the last error and connects again by itself after transient failures. Every command it
// writes starts the wait for its reply; a server that stalls past the time-out loses the connection.
class SmtpSocket : public QObject
{
    Q_OBJECT

public:
    enum State {
        Disconnected = 0,
        Connecting = 1,
        // TCP up, the session is being set up.
        Connected = 2,
        // Mail may be sent.
        Ready = 3,
    };

    enum class ReplyWait {
        Command,
        Content,
    };

    SmtpSocket(const SmtpClientConfig &config, const SmtpClientTimeouts &timeouts, QObject *parent);
    ~SmtpSocket() override;

    State state() const { return m_state; }
    const SmtpClientConfig &config() const { return m_config; }
    QSslSocket *sslSocket() const { return m_sslSocket; }
    const SmtpSocketError &lastError() const { return m_lastError; }

    // Mail commands: dropped unless the session is ready.
    void write(const QByteArray &bytes, ReplyWait wait = ReplyWait::Command);
    // Session set-up commands, written while the session is not ready yet.
    void writeSetupCommand(const QByteArray &bytes);
    // Plain text that arrived before the handshake is dropped: it could be forged by anyone on the path.
    void startClientEncryption();
    // Drops a session that cannot go on; it is opened again after the reconnect delay.
    void closeAsTransient();

Q_SIGNALS:
    void stateChanged();
    void newSmtpLine(const email_kit_impl::SmtpLine &line);

public Q_SLOTS:
    void reconnect();
    void onSocketStateChanged(QAbstractSocket::SocketState socketState);
    void onSmtpSessionEstablisherStateChanged();
    void onSocketErrorOccured(QAbstractSocket::SocketError error);
    void onSocketSslErrorsOccured(const QList<QSslError> &errors);

private:
    void setState(State state);
    void openConnection();
    void closeConnection(State previousState);
    void discardEstablisher();
    void failAndAbort(SmtpSocketError::Kind kind, const QString &warning);
    void onSmtpLine(const email_kit_impl::SmtpLine &line);
    void onEncrypted();
    void onDeadlineExpired();
    void armDeadline(qint64 millis);

    SmtpClientConfig m_config;
    State m_state = Disconnected;
    QSslSocket *m_sslSocket = nullptr;
    SmtpSessionEstablisher *m_establisher = nullptr;
    SmtpSocketError m_lastError;
    SmtpClientTimeouts m_timeouts;
    QTimer m_reconnectTimer;
    QTimer m_deadlineTimer;
    bool m_abortOnClose = false;
};

} // namespace email_kit_impl
