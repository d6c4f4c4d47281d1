/*
 * Parses the token service's JSON body into two tokens and an optional error. Tokens and error are
 * read independently, so a reply can carry both, and missing parts keep their defaults: null
 * tokens and code 0.
 */
#include "impl/PushTokensReply.h"

#include "prime/DebugStringBuilder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtDebug>

#include <cmath>

namespace push_notification_sender_impl {

namespace {

// "code" as a whole number; 0 when missing or not whole.
qint64 pushServerErrorCode(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // 5.0 passes and 5.5 doesn't; the size limit keeps the cast below within 64 bits.
    if (std::trunc(number) != number || std::abs(number) > 1e15)
        return 0;
    return qint64(number);
}

} // namespace

PushTokensReply PushTokensReply::fromJson(const QByteArray &body)
{
    PushTokensReply reply;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical().noquote() << "Invalid json" << error.errorString();
        return reply;
    }
    // Valid JSON whose root is an array gives an empty object here, and so a reply with defaults
    // and no log line.
    const QJsonObject root = document.object();
    const QJsonObject tokens = root.value(QStringLiteral("tokens")).toObject();
    if (!tokens.isEmpty()) {
        reply.m_fcmToken = PushToken::fromJson(tokens, QStringLiteral("fcm"));
        reply.m_apnsToken = PushToken::fromJson(tokens, QStringLiteral("apns"));
    }
    const QJsonObject serverError = root.value(QStringLiteral("server_error")).toObject();
    if (!serverError.isEmpty()) {
        // A code of 7 is logged and stored as 100, while a missing or fractional code becomes 0
        // and drops the details with it.
        const quint8 code =
            PushTokenServerError::codeFromInt(pushServerErrorCode(serverError.value(QStringLiteral("code"))));
        if (code != 0)
            reply.m_serverError = PushTokenServerError(code, serverError.value(QStringLiteral("details")).toString());
    }
    return reply;
}

QString PushTokensReply::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PushTokensReply"));
    builder.add(QStringLiteral("m_apnsToken"), m_apnsToken.toString());
    builder.add(QStringLiteral("m_fcmToken"), m_fcmToken.toString());
    builder.add(QStringLiteral("m_serverError"), m_serverError.toString());
    return builder.toString();
}

} // namespace push_notification_sender_impl
