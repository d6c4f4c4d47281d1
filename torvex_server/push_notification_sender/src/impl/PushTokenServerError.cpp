/*
 * Holds the error code and details that the token service sends beside its tokens, and maps
 * unknown codes to one fallback.
 */
#include "impl/PushTokenServerError.h"

#include "prime/DebugStringBuilder.h"

#include <QtDebug>

namespace push_notification_sender_impl {

PushTokenServerError::PushTokenServerError(quint8 code, const QString &details)
    : m_code(code)
    , m_details(details)
{
}

quint8 PushTokenServerError::codeFromInt(qint64 value)
{
    // Checked on the wide value before narrowing: 256 cast to quint8 would be 0 and read as no
    // error.
    if ((value >= 0 && value <= 5) || value == kOtherCode)
        return quint8(value);
    qCritical() << "Unhandled case:" << value;
    return kOtherCode;
}

QString PushTokenServerError::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PushTokenServerError"));
    builder.addInt(QStringLiteral("m_code"), m_code);
    builder.add(QStringLiteral("m_details"), m_details);
    return builder.toString();
}

} // namespace push_notification_sender_impl
