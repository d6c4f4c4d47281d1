/*
 * Judges the outcome of a request and prepares its texts for logging, working only on values
 * copied from the network reply.
 */
#include "impl/PushServiceReply.h"

#include <QMetaEnum>

namespace push_notification_sender_impl {

bool PushServiceReply::isSuccess() const
{
    // A redirect that is not followed has no network error, so the status range is what turns it
    // down.
    return !m_isBodyTooLarge && m_networkError == QNetworkReply::NoError && m_httpStatus >= 200 && m_httpStatus < 300;
}

QString PushServiceReply::statusText() const
{
    if (m_httpStatus == 0 || (m_httpStatus >= 200 && m_httpStatus < 300))
        return QString();
    return QStringLiteral("HTTP status ") + QString::number(m_httpStatus);
}

QString PushServiceReply::networkErrorName() const
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_networkError);
    return name ? QString::fromLatin1(name) : QString::number(int(m_networkError));
}

PushServiceReply PushServiceReply::redacted(const QStringList &secrets) const
{
    PushServiceReply reply = *this;
    for (const QString &secret : secrets) {
        // An empty search text would match between the characters and fill the text with
        // replacements.
        if (secret.isEmpty())
            continue;
        const QString replacement = QStringLiteral("<%1 characters>").arg(secret.size());
        reply.m_errorText.replace(secret, replacement);
        // The body is bytes, so the secret is matched there in its UTF-8 form; "abc" becomes "<3
        // characters>".
        reply.m_body.replace(secret.toUtf8(), replacement.toUtf8());
    }
    return reply;
}

} // namespace push_notification_sender_impl
