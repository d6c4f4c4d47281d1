/*
 * Implements the sender interface on top of a token manager, a client and a delay queue, held as
 * plain pointers to child objects. One check, isEnabled(), guards the four entry points.
 */
#pragma once

#include "PushNotificationSender.h"
#include "impl/PushClock.h"

namespace push_notification_sender_impl {

class PushNotificationClient;
class PushTokenManager;
class TextMessagePushNotificationQueue;

class PushNotificationSenderImpl : public PushNotificationSender
{
public:
    PushNotificationSenderImpl(PushNotificationEngine *engine, const PushServiceSettings &settings,
                               PushClock::Function clock, QObject *parent);

    void send(const IncomingCallPushNotification &notification) override;
    void enqueue(const TextMessagePushNotification &notification) override;
    void send(const TextMessagePushNotification &notification) override;
    void send(const NudgePushNotification &notification) override;

private:
    bool isEnabled() const;

    PushNotificationEngine *m_engine;
    // Members are initialised in this order: the client takes the token manager, and the queue's
    // callback copies the client pointer, so both must come first.
    PushTokenManager *m_pushTokenManager;
    PushNotificationClient *m_pushNotificationClient;
    TextMessagePushNotificationQueue *m_textMessagePushNotificationQueue;
};

} // namespace push_notification_sender_impl
