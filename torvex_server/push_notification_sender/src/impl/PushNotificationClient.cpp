/*
 * Hands each notification to one of two service clients, chosen by the kind of device it is
 * addressed to. The three public overloads share one template, so the choice is written once and
 * overload resolution then picks the client's send for the notification's type.
 */
#include "impl/PushNotificationClient.h"

#include "impl/ApnsClient.h"
#include "impl/FcmClient.h"

namespace push_notification_sender_impl {

PushNotificationClient::PushNotificationClient(PushTokenManager *pushTokenManager, const PushServiceSettings &settings,
                                               QObject *parent)
    : QObject(parent)
    , m_apnsClient(new ApnsClient(pushTokenManager, settings, this))
    , m_fcmClient(new FcmClient(pushTokenManager, settings, this))
{
}

void PushNotificationClient::send(const TextMessagePushNotification &notification)
{
    route(notification);
}

void PushNotificationClient::send(const NudgePushNotification &notification)
{
    route(notification);
}

void PushNotificationClient::send(const IncomingCallPushNotification &notification)
{
    route(notification);
}

template<typename Notification>
void PushNotificationClient::route(const Notification &notification)
{
    switch (notification.m_clientType.value()) {
    case ClientType::Android:
        m_fcmClient->send(notification);
        break;
    case ClientType::iOS:
        m_apnsClient->send(notification);
        break;
    // A kind served by neither client is dropped here without a log line.
    default:
        break;
    }
}

} // namespace push_notification_sender_impl
