/*
 * Brings a connected socket to an authenticated session. The path is greeting, EHLO, STARTTLS with
 * a second EHLO where the connection is still plain, then AUTH PLAIN or AUTH LOGIN. setState()
 * writes the command of a Sending state and moves to the Waiting state whose reply onNewSmtpLine()
 * handles. It ends in SessionReady or in one of three failures, for authentication, encryption and
 * the server, each announced by stateChanged().
 */
#include "impl/SmtpSessionEstablisher.h"

#include "impl/SmtpSocket.h"

#include <QSslSocket>
#include <QtDebug>

namespace email_kit_impl {

SmtpSessionEstablisher::SmtpSessionEstablisher(SmtpSocket *socket)
    : QObject(socket)
    , m_socket(socket)
{
    connect(socket, &SmtpSocket::newSmtpLine, this, &SmtpSessionEstablisher::onNewSmtpLine);
    qInfo().noquote() << QStringLiteral("Starting ") + socket->config().protocolName() + QStringLiteral(" session...");
    // Here the handshake comes before the greeting; with the other protocol it waits for the
    // server's STARTTLS offer.
    if (socket->config().protocol() == SmtpClientConfig::Smtps) {
        qInfo() << "Starting client encryption...";
        socket->startClientEncryption();
    }
}

QByteArray SmtpSessionEstablisher::plainCredentials(const QString &userName, const QString &password)
{
    QByteArray credentials;
    // The part before the first zero octet, an identity to act as, is left empty. "user" and
    // "pass" make 10 octets and so 16 Base64 characters.
    credentials.append('\0');
    credentials.append(userName.toUtf8());
    credentials.append('\0');
    credentials.append(password.toUtf8());
    return credentials.toBase64();
}

void SmtpSessionEstablisher::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    const SmtpClientConfig &config = m_socket->config();
    switch (state) {
    case SendingEhlo:
        qInfo() << "Sending EHLO message...";
        // The second EHLO must start from nothing: what was offered before encryption, STARTTLS
        // included, no longer counts.
        m_extensions.clear();
        write(QByteArrayLiteral("EHLO ") + config.host().toUtf8() + QByteArrayLiteral("\r\n"));
        m_state = WaitingForEhloReply;
        break;
    case SendingStartTls:
        qInfo() << "Sending STARTTLS command...";
        write(QByteArrayLiteral("STARTTLS\r\n"));
        m_state = WaitingForStartTlsReply;
        break;
    case SendingAuthPlain:
        qInfo() << "Starting AUTH PLAIN...";
        write(QByteArrayLiteral("AUTH PLAIN ") + plainCredentials(config.userName(), config.password())
              + QByteArrayLiteral("\r\n"));
        m_state = WaitingForAuthResult;
        break;
    case SendingAuthLogin:
        qInfo() << "Starting AUTH LOGIN...";
        write(QByteArrayLiteral("AUTH LOGIN\r\n"));
        m_state = WaitingForAuthLoginChallenge;
        break;
    case SendingAuthLoginUserName:
        qInfo() << "Sending AUTH LOGIN USERNAME credential";
        write(config.userName().toUtf8().toBase64() + QByteArrayLiteral("\r\n"));
        // The same state as after AUTH LOGIN itself, since the server's next prompt decides what
        // is sent.
        m_state = WaitingForAuthLoginChallenge;
        break;
    case SendingAuthLoginPassword:
        qInfo() << "Sending AUTH LOGIN PASSWORD credential";
        write(config.password().toUtf8().toBase64() + QByteArrayLiteral("\r\n"));
        m_state = WaitingForAuthResult;
        break;
    case SessionReady:
    case AuthFailed:
    case EncryptionFailed:
    case SmtpServerFailed:
        break;
    case WaitingForGreeting:
    case WaitingForEhloReply:
    case WaitingForStartTlsReply:
    case WaitingForAuthLoginChallenge:
    case WaitingForAuthResult:
        // Waiting states are entered by the cases above; one passed in directly is stored without
        // a command or a signal.
        return;
    }
    Q_EMIT stateChanged();
}

void SmtpSessionEstablisher::onNewSmtpLine(const SmtpLine &line)
{
    // Lines that arrive between the STARTTLS reply and the end of the handshake are dropped, so
    // that unencrypted text cannot steer the encrypted session.
    if (m_isAwaitingHandshake)
        return;
    // Handled ahead of the last-line test, because each line of this reply can name an extension.
    if (m_state == WaitingForEhloReply) {
        onEhloReply(line);
        return;
    }
    if (!line.m_isLast)
        return;
    switch (m_state) {
    case WaitingForGreeting:
        if (line.m_code == 220) {
            setState(SendingEhlo);
        } else {
            qInfo() << "SMTP Server opening message failure, code:" << line.m_code;
            setState(SmtpServerFailed);
        }
        break;
    case WaitingForStartTlsReply:
        onStartTlsReply(line);
        break;
    case WaitingForAuthLoginChallenge:
        onAuthLoginChallenge(line);
        break;
    case WaitingForAuthResult:
        if (line.m_code == 235) {
            qInfo() << "SMTP session ready..";
            setState(SessionReady);
        } else {
            qWarning() << "SMTP AUTH procedure failed, code:" << line.m_code;
            setState(AuthFailed);
        }
        break;
    default:
        break;
    }
}

void SmtpSessionEstablisher::onEhloReply(const SmtpLine &line)
{
    // Stored before the test for the last line, which can carry an extension as well. The reply's
    // first line goes in too, under its first word.
    m_extensions.insert(line.m_keyword, line.m_text);
    if (!line.m_isLast)
        return;
    if (line.m_code != 250) {
        qWarning() << "SMTP EHLO failed, code:" << line.m_code;
        setState(SmtpServerFailed);
        return;
    }
    qInfo() << "SMTP EHLO success. Available extensions:" << m_extensions;
    const SmtpClientConfig &config = m_socket->config();
    // True on the second EHLO after STARTTLS, which leads on to authentication instead of asking
    // for encryption again.
    if (config.protocol() == SmtpClientConfig::Smtps || m_socket->sslSocket()->isEncrypted()) {
        startAuthentication();
    } else if (m_extensions.contains(QStringLiteral("STARTTLS"))) {
        // Offered encryption is always taken; the flag only permits going on without it.
        setState(SendingStartTls);
    } else if (config.isUnencryptedConnectionAllowed()) {
        qWarning().noquote() << QStringLiteral("SMTP Server doesn't support STARTTLS, continuing unencrypted: ")
                + config.hostPortText();
        startAuthentication();
    } else {
        qWarning() << "SMTP Server doesn't support STARTTLS, but Client (config) requires encrypted connection";
        // Ends here before any credentials are written to the plain connection.
        setState(EncryptionFailed);
    }
}

void SmtpSessionEstablisher::onStartTlsReply(const SmtpLine &line)
{
    if (line.m_code != 220) {
        qWarning() << "SMTP STARTTLS procedure failed, code:" << line.m_code;
        setState(SmtpServerFailed);
        return;
    }
    qInfo() << "Starting client encryption...";
    // The flag and the connection are in place before the handshake starts, so neither a stray
    // line nor its completion is missed.
    m_isAwaitingHandshake = true;
    connect(m_socket->sslSocket(), &QSslSocket::encrypted, this, &SmtpSessionEstablisher::onEncrypted);
    // Assigned directly, so no signal is emitted. No second greeting is awaited: onEncrypted()
    // goes straight on to EHLO.
    m_state = WaitingForGreeting;
    m_socket->startClientEncryption();
}

void SmtpSessionEstablisher::onEncrypted()
{
    m_isAwaitingHandshake = false;
    setState(SendingEhlo);
}

void SmtpSessionEstablisher::onAuthLoginChallenge(const SmtpLine &line)
{
    // A refusal at this stage is reported as a server failure; AuthFailed is kept for the reply to
    // the credentials.
    if (line.m_code != 334) {
        qWarning() << "SMTP AUTH LOGIN procedure failed, code:" << line.m_code;
        setState(SmtpServerFailed);
        return;
    }
    // The prompt is the first word after the code, which the line reader stores as the keyword.
    // Once decoded, "Username:" and "username" both match, as only the beginning is compared and
    // case is ignored.
    const QString challenge = QString::fromUtf8(QByteArray::fromBase64(line.m_keyword.toLatin1()));
    if (challenge.startsWith(QLatin1String("USERNAME"), Qt::CaseInsensitive)) {
        setState(SendingAuthLoginUserName);
    } else if (challenge.startsWith(QLatin1String("PASSWORD"), Qt::CaseInsensitive)) {
        setState(SendingAuthLoginPassword);
    } else {
        qWarning() << "SMTP AUTH LOGIN procedure failed, server requested unknown credential:" << challenge;
        setState(SmtpServerFailed);
    }
}

void SmtpSessionEstablisher::startAuthentication()
{
    const QStringList mechanisms =
            m_extensions.value(QStringLiteral("AUTH")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "250-AUTH LOGIN PLAIN" gives the list LOGIN, PLAIN and selects PLAIN whatever its place.
    // Without an AUTH line the list is empty and LOGIN is tried.
    setState(mechanisms.contains(QStringLiteral("PLAIN")) ? SendingAuthPlain : SendingAuthLogin);
}

void SmtpSessionEstablisher::write(const QByteArray &bytes)
{
    // Setup commands share this one way out, apart from the socket's write() that carries mail.
    m_socket->writeSetupCommand(bytes);
}

} // namespace email_kit_impl
