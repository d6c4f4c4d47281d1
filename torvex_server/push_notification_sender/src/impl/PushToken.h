#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace push_notification_sender_impl {

// A bearer token of a push service and when it expires.
class PushToken
{
public:
    PushToken() = default;
    PushToken(const QString &accessToken, const QDateTime &expirationTime);

    // The member named key of the "tokens" object; missing, not an object or empty gives the null token.
    // "expiration_time" is seconds since 1970 UTC as a number (a fraction cut to whole seconds) or a text of digits;
    // anything else counts as 0, a number beyond 10^15 seconds too, with a critical line.
    static PushToken fromJson(const QJsonObject &tokens, const QString &key);

    bool isNull() const { return m_isNull; }
    const QString &accessToken() const { return m_accessToken; }
    const QDateTime &expirationTime() const { return m_expirationTime; }

    // Whole seconds from now until the expiry; 0 counts for an invalid expiry time.
    qint64 secondsToExpiry(const QDateTime &now) const;

    // The token only by its length.
    QString toString() const;

    bool operator==(const PushToken &other) const = default;

private:
    bool m_isNull = true;
    QString m_accessToken;
    QDateTime m_expirationTime;
};

} // namespace push_notification_sender_impl
