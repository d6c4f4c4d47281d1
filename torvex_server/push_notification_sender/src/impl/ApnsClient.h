#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "PushServiceSettings.h"
#include "TextMessagePushNotification.h"

#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>

namespace push_notification_sender_impl {

class PushServiceChannel;
class PushServiceReply;
class PushTokenManager;

// Sends notifications to iOS devices through the APNs HTTP/2 provider API, authorised with the token
// manager's APNs token. Failures are logged, never retried.
class ApnsClient : public QObject
{
public:
    // The longest device token sent; a token must be hexadecimal, so that it stays one path segment.
    static constexpr int kMaxDeviceTokenLength = 200;

    ApnsClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings, QObject *parent);

    void send(const TextMessagePushNotification &notification);
    void send(const NudgePushNotification &notification);
    void send(const IncomingCallPushNotification &notification);

    static QJsonObject payload(const TextMessagePushNotification &notification);
    static QJsonObject payload(const NudgePushNotification &notification);
    static QJsonObject payload(const IncomingCallPushNotification &notification);
    static bool isValidDeviceToken(const QString &deviceToken);

    // The POST request for one notification, headers included.
    QNetworkRequest createRequest(const QString &pushType, const QString &topic, const QString &deviceToken,
                                  bool isProduction) const;
    const QString &topic() const { return m_topic; }
    const QString &voipTopic() const { return m_voipTopic; }

private:
    void sendRequest(const QString &pushType, const QString &topic, const QString &deviceToken,
                     const QJsonObject &payload, bool isProduction);
    static void logFailure(const PushServiceReply &reply);

    PushServiceChannel *m_channel;
    PushTokenManager *m_pushTokenManager;
    QString m_productionUrl;
    QString m_sandboxUrl;
    QString m_topic;
    QString m_voipTopic;
};

} // namespace push_notification_sender_impl
