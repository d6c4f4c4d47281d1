#pragma once

#include <QByteArray>
#include <QString>

// Whether the server sends mobile push notifications.
class PushNotificationOptions
{
public:
    PushNotificationOptions() = default;
    explicit PushNotificationOptions(bool isPushNotificationsEnabled);

    static const PushNotificationOptions &defaults();

    bool isNull() const { return m_isNull; }
    bool isPushNotificationsEnabled() const { return m_isPushNotificationsEnabled; }

    // Damaged bytes give the null record and one Critical entry.
    static PushNotificationOptions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isPushNotificationsEnabled = false;
};
