#pragma once

#include <QDateTime>
#include <QString>

// A cookie as read from a Cookie header and as written into a Set-Cookie header. The default value is null.
class HttpCookie
{
public:
    HttpCookie() = default;
    HttpCookie(const QString &name, const QString &value);

    bool isNull() const { return m_isNull; }
    bool secure() const { return m_secure; }
    void setSecure(bool secure) { m_secure = secure; }
    bool httpOnly() const { return m_httpOnly; }
    void setHttpOnly(bool httpOnly) { m_httpOnly = httpOnly; }
    // 0: not set.
    qint64 maxAge() const { return m_maxAge; }
    void setMaxAge(qint64 maxAge) { m_maxAge = maxAge; }
    const QString &name() const { return m_name; }
    const QString &value() const { return m_value; }
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    const QString &domain() const { return m_domain; }
    void setDomain(const QString &domain) { m_domain = domain; }
    const QString &sameSite() const { return m_sameSite; }
    void setSameSite(const QString &sameSite) { m_sameSite = sameSite; }
    // UTC; null: not set.
    const QDateTime &expires() const { return m_expires; }
    void setExpires(const QDateTime &expires) { m_expires = expires; }

    // The Set-Cookie text, attributes without blanks between them; empty for the null cookie.
    QString toHeaderValue() const;

    bool operator==(const HttpCookie &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_secure = false;
    bool m_httpOnly = false;
    qint64 m_maxAge = 0;
    QString m_name;
    QString m_value;
    QString m_path;
    QString m_domain;
    QString m_sameSite;
    QDateTime m_expires;
};
