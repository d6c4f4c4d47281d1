#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "PushServiceSettings.h"
#include "TextMessagePushNotification.h"

#include <QObject>

namespace push_notification_sender_impl {

class ApnsClient;
class FcmClient;
class PushTokenManager;

// Routes each notification by device kind: Android to FCM, iOS to APNs, any other kind nowhere.
class PushNotificationClient : public QObject
{
public:
    PushNotificationClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings, QObject *parent);

    void send(const TextMessagePushNotification &notification);
    void send(const NudgePushNotification &notification);
    void send(const IncomingCallPushNotification &notification);

private:
    template<typename Notification>
    void route(const Notification &notification);

    ApnsClient *m_apnsClient;
    FcmClient *m_fcmClient;
};

} // namespace push_notification_sender_impl
