/*
 * Reads a bearer token and its expiry out of JSON and tells how long it still lasts. fromJson()
 * takes the expiry as number or text, and a value it can't use becomes 0, the start of 1970, so
 * such a token counts as long expired. toString() gives just the token's length, which keeps the
 * token itself out of logs.
 */
#include "impl/PushToken.h"

#include "prime/DebugStringBuilder.h"

#include <QJsonValue>
#include <QTimeZone>
#include <QtDebug>

#include <cmath>

namespace push_notification_sender_impl {

namespace {

// Far beyond any real expiry, and well inside what a 64-bit integer and QDateTime hold.
constexpr double kMaxExpirySeconds = 1e15;

// A number outside the range (NaN included) is no time at all: converting it would be undefined.
qint64 pushTokenExpirySeconds(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Negated so that NaN, for which the comparison is false, is refused too.
        if (!(std::abs(number) <= kMaxExpirySeconds)) {
            qCritical() << "Expiration time out of range:" << number;
            return 0;
        }
        return qint64(number);
    }
    if (value.isString()) {
        bool ok = false;
        // Text that is not a whole decimal number, such as "12.5", or that overflows 64 bits
        // leaves ok false and gives 0 without a log line.
        const qint64 seconds = value.toString().toLongLong(&ok);
        if (ok && std::abs(double(seconds)) > kMaxExpirySeconds) {
            qCritical() << "Expiration time out of range:" << seconds;
            return 0;
        }
        return ok ? seconds : 0;
    }
    return 0;
}

} // namespace

PushToken::PushToken(const QString &accessToken, const QDateTime &expirationTime)
    : m_isNull(false)
    , m_accessToken(accessToken)
    , m_expirationTime(expirationTime)
{
}

PushToken PushToken::fromJson(const QJsonObject &tokens, const QString &key)
{
    const QJsonValue member = tokens.value(key);
    if (!member.isObject() || member.toObject().isEmpty())
        return PushToken();
    const QJsonObject object = member.toObject();
    const qint64 seconds = pushTokenExpirySeconds(object.value(QStringLiteral("expiration_time")));
    // A non-empty object without "access_token" still gives a token that is not null, with an
    // empty text.
    return PushToken(object.value(QStringLiteral("access_token")).toString(),
                     QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()));
}

qint64 PushToken::secondsToExpiry(const QDateTime &now) const
{
    if (!m_expirationTime.isValid())
        return 0;
    // Negative once the expiry has passed.
    return now.secsTo(m_expirationTime);
}

QString PushToken::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PushToken"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_accessToken"), QStringLiteral("<%1 characters>").arg(m_accessToken.size()));
    builder.add(QStringLiteral("m_expirationTime"), m_expirationTime.toString(Qt::ISODate));
    return builder.toString();
}

} // namespace push_notification_sender_impl
