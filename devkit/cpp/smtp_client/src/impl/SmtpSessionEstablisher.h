#pragma once

#include "impl/SmtpLine.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

namespace email_kit_impl {

class SmtpSocket;

// Turns a fresh connection into a session that may carry mail: greeting, EHLO, STARTTLS when offered, and
// authentication. Every waiting state decides on the last line of a reply.
class SmtpSessionEstablisher : public QObject
{
    Q_OBJECT

public:
    enum State {
        WaitingForGreeting = 0, // also while the STARTTLS handshake runs
        SendingEhlo = 1,
        WaitingForEhloReply = 2,
        SendingStartTls = 3,
        WaitingForStartTlsReply = 4,
        SendingAuthPlain = 5,
        SendingAuthLogin = 6,
        WaitingForAuthLoginChallenge = 7,
        SendingAuthLoginUserName = 8,
        SendingAuthLoginPassword = 9,
        WaitingForAuthResult = 10,
        SessionReady = 11,
        AuthFailed = 12,
        EncryptionFailed = 13,
        SmtpServerFailed = 14,
    };
    Q_ENUM(State)

    // The socket is the parent too.
    explicit SmtpSessionEstablisher(SmtpSocket *socket);

    State state() const { return m_state; }

    // The AUTH PLAIN argument: an empty authorisation identity, the user name and the password, in Base64.
    static QByteArray plainCredentials(const QString &userName, const QString &password);

Q_SIGNALS:
    void stateChanged();

public Q_SLOTS:
    void onNewSmtpLine(const email_kit_impl::SmtpLine &line);
    void setState(email_kit_impl::SmtpSessionEstablisher::State state);

private:
    void onEhloReply(const SmtpLine &line);
    void onStartTlsReply(const SmtpLine &line);
    void onAuthLoginChallenge(const SmtpLine &line);
    void startAuthentication();
    void onEncrypted();
    void write(const QByteArray &bytes);

    SmtpSocket *m_socket;
    State m_state = WaitingForGreeting;
    QMap<QString, QString> m_extensions;
    // Between the 220 to STARTTLS and the end of the handshake nothing the server says is taken.
    bool m_isAwaitingHandshake = false;
};

} // namespace email_kit_impl
