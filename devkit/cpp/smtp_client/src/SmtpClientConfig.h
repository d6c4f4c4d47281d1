#pragma once

#include <QString>
#include <QtGlobal>

// Where and how the SMTP client connects. Deliberately without a text form: it holds the password.
class SmtpClientConfig
{
public:
    enum Protocol {
        Smtp = 0, // plain TCP, upgraded with STARTTLS
        Smtps = 1, // TLS right after the TCP connection
    };

    SmtpClientConfig() = default;
    // Protocol Smtp, encryption required.
    SmtpClientConfig(const QString &host, quint16 port, const QString &userName, const QString &password);
    SmtpClientConfig(Protocol protocol, const QString &host, quint16 port, const QString &userName,
                     const QString &password, bool isUnencryptedConnectionAllowed);

    bool isNull() const { return m_isNull; }
    Protocol protocol() const { return m_protocol; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    bool isUnencryptedConnectionAllowed() const { return m_isUnencryptedConnectionAllowed; }

    // "SMTP" or "SMTPS", as the session log names the protocol.
    QString protocolName() const;
    // HOST:PORT for log lines.
    QString hostPortText() const;

private:
    bool m_isNull = true;
    Protocol m_protocol = Smtp;
    QString m_host;
    quint16 m_port = 0;
    QString m_userName;
    QString m_password;
    bool m_isUnencryptedConnectionAllowed = false;
};
