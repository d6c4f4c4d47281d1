/*
 * Holds one switch for push notifications and converts it to and from bytes. The null flag is not
 * part of the bytes, so it tells a missing or unreadable record from a real one only in memory.
 */
#include "PushNotificationOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

PushNotificationOptions::PushNotificationOptions(bool isPushNotificationsEnabled)
    : m_isNull(false)
    , m_isPushNotificationsEnabled(isPushNotificationsEnabled)
{
}

// Push notifications are on by default, whereas the null record reports them as off.
const PushNotificationOptions &PushNotificationOptions::defaults()
{
    static const PushNotificationOptions options(true);
    return options;
}

PushNotificationOptions PushNotificationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const bool isEnabled = reader.readBool();
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return PushNotificationOptions();
    }
    return PushNotificationOptions(isEnabled);
}

// The null record writes false, the same bytes as a disabled one, so reading them back gives a
// record that is not null.
QByteArray PushNotificationOptions::toByteArray() const
{
    ArgList args;
    args.addBool(m_isPushNotificationsEnabled);
    return args.toByteArray();
}

QString PushNotificationOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PushNotificationOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_isPushNotificationsEnabled"), m_isPushNotificationsEnabled);
    return builder.toString();
}
