#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "PushServiceSettings.h"
#include "TextMessagePushNotification.h"

#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

namespace push_notification_sender_impl {

class PushServiceChannel;
class PushServiceReply;
class PushTokenManager;

// Sends notifications to Android devices through the FCM HTTP v1 send API, authorised with the token
// manager's FCM token. Failures are logged, never retried.
class FcmClient : public QObject
{
public:
    FcmClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings, QObject *parent);

    void send(const TextMessagePushNotification &notification);
    void send(const NudgePushNotification &notification);
    void send(const IncomingCallPushNotification &notification);

    // The message objects; every value inside "data" is a string.
    static QJsonObject message(const TextMessagePushNotification &notification);
    static QJsonObject message(const NudgePushNotification &notification);
    static QJsonObject message(const IncomingCallPushNotification &notification);

    QNetworkRequest createRequest() const;
    const QUrl &sendUrl() const { return m_sendUrl; }

private:
    void sendRequest(const QJsonObject &message);
    static void logFailure(const PushServiceReply &reply);

    PushServiceChannel *m_channel;
    PushTokenManager *m_pushTokenManager;
    QUrl m_sendUrl;
};

} // namespace push_notification_sender_impl
