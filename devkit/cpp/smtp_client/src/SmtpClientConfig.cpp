/*
 * Stores the connection settings and formats the protocol and the endpoint as text; neither text
 * contains the user name or password.
 */
#include "SmtpClientConfig.h"

SmtpClientConfig::SmtpClientConfig(const QString &host, quint16 port, const QString &userName,
                                   const QString &password)
    : SmtpClientConfig(Smtp, host, port, userName, password, false)
{
}

SmtpClientConfig::SmtpClientConfig(Protocol protocol, const QString &host, quint16 port, const QString &userName,
                                   const QString &password, bool isUnencryptedConnectionAllowed)
    : m_isNull(false)
    , m_protocol(protocol)
    , m_host(host)
    , m_port(port)
    , m_userName(userName)
    , m_password(password)
    , m_isUnencryptedConnectionAllowed(isUnencryptedConnectionAllowed)
{
}

QString SmtpClientConfig::protocolName() const
{
    // Any value other than Smtps gives "SMTP".
    return m_protocol == Smtps ? QStringLiteral("SMTPS") : QStringLiteral("SMTP");
}

QString SmtpClientConfig::hostPortText() const
{
    // The host is used exactly as configured: "localhost" with port 25 gives "localhost:25".
    return m_host + QLatin1Char(':') + QString::number(m_port);
}
