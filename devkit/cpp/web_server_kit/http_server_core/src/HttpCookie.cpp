/*
 * Writes a cookie as Set-Cookie text and as debug text. Only the two-argument constructor clears
 * the null flag; the setters leave it alone, so a default cookie given a path still yields empty
 * text.
 */
#include "HttpCookie.h"

#include "prime/DebugStringBuilder.h"

#include <QLocale>

HttpCookie::HttpCookie(const QString &name, const QString &value)
    : m_isNull(false)
    , m_name(name)
    , m_value(value)
{
}

QString HttpCookie::toHeaderValue() const
{
    if (m_isNull)
        return QString();
    // Each piece brings its own ";", so the last one ends with it too: "id=7;Path=/;Secure;".
    QString text = m_name + QLatin1Char('=') + m_value + QLatin1Char(';');
    if (!m_path.isEmpty())
        text += QStringLiteral("Path=") + m_path + QLatin1Char(';');
    // The time is formatted as it stands and labelled GMT, without conversion, so setExpires must
    // be given UTC.
    if (!m_expires.isNull() && m_expires.isValid()) {
        // Browsers read only the English names, whatever the server's locale.
        text += QStringLiteral("Expires=")
                + QLocale::c().toString(m_expires, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
                + QStringLiteral(" GMT;");
    }
    if (!m_domain.isEmpty())
        text += QStringLiteral("Domain=") + m_domain + QLatin1Char(';');
    // Zero means not set and is left out, while a negative age is written.
    if (m_maxAge != 0)
        text += QStringLiteral("Max-Age=") + QString::number(m_maxAge) + QLatin1Char(';');
    if (m_secure)
        text += QStringLiteral("Secure;");
    if (m_httpOnly)
        text += QStringLiteral("HttpOnly;");
    if (!m_sameSite.isEmpty())
        text += QStringLiteral("SameSite=") + m_sameSite + QLatin1Char(';');
    return text;
}

QString HttpCookie::toString() const
{
    DebugStringBuilder builder(QStringLiteral("HttpCookie"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_name"), m_name);
    builder.add(QStringLiteral("m_value"), m_value);
    builder.add(QStringLiteral("headerValue"), toHeaderValue());
    return builder.toString();
}
