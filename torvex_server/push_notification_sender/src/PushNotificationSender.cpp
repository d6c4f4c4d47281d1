#include "PushNotificationSender.h"

#include "impl/PushNotificationSenderImpl.h"

PushNotificationSender *PushNotificationSender::create(PushNotificationEngine *engine, QObject *parent)
{
    return create(engine, PushServiceSettings::fromEnvironment(), parent);
}

PushNotificationSender *PushNotificationSender::create(PushNotificationEngine *engine,
                                                       const PushServiceSettings &settings, QObject *parent)
{
    return new push_notification_sender_impl::PushNotificationSenderImpl(
        engine, settings, push_notification_sender_impl::PushClock::system, parent);
}
