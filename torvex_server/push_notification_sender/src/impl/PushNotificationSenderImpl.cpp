/*
 * Puts an on/off check in front of push delivery. Calls and nudges go straight to the client,
 * while text messages either go straight there too or wait in the queue, which later hands them to
 * the same client through a callback. The helper objects are child QObjects of the sender, which
 * deletes them.
 */
#include "impl/PushNotificationSenderImpl.h"

#include "PushNotificationEngine.h"
#include "impl/PushNotificationClient.h"
#include "impl/PushTokenManager.h"
#include "impl/TextMessagePushNotificationQueue.h"

namespace push_notification_sender_impl {

PushNotificationSenderImpl::PushNotificationSenderImpl(PushNotificationEngine *engine,
                                                       const PushServiceSettings &settings, PushClock::Function clock,
                                                       QObject *parent)
    : PushNotificationSender(parent)
    , m_engine(engine)
    , m_pushTokenManager(new PushTokenManager(engine, settings, clock, this))
    , m_pushNotificationClient(new PushNotificationClient(m_pushTokenManager, settings, this))
    , m_textMessagePushNotificationQueue(new TextMessagePushNotificationQueue(
          engine,
          [client = m_pushNotificationClient](const TextMessagePushNotification &notification) {
              // The callback goes to the client directly, so isEnabled() is checked when a message
              // is queued and not again when it is delivered.
              client->send(notification);
          },
          clock, this))
{
}

bool PushNotificationSenderImpl::isEnabled() const
{
    // The engine's option is read anew at each call, so a change takes effect on the next
    // notification.
    return m_pushTokenManager->hasService() && m_engine->pushNotificationOptions().isPushNotificationsEnabled();
}

void PushNotificationSenderImpl::send(const IncomingCallPushNotification &notification)
{
    if (isEnabled())
        m_pushNotificationClient->send(notification);
}

void PushNotificationSenderImpl::enqueue(const TextMessagePushNotification &notification)
{
    if (isEnabled())
        m_textMessagePushNotificationQueue->enqueue(notification);
}

void PushNotificationSenderImpl::send(const TextMessagePushNotification &notification)
{
    if (isEnabled())
        m_pushNotificationClient->send(notification);
}

void PushNotificationSenderImpl::send(const NudgePushNotification &notification)
{
    if (isEnabled())
        m_pushNotificationClient->send(notification);
}

} // namespace push_notification_sender_impl
