/*
 * Both factories build the same implementation class and hand it back through the abstract
 * interface with the given parent; they differ in where the settings and the clock come from.
 */
#include "PushNotificationSender.h"

#include "impl/PushNotificationSenderImpl.h"

PushNotificationSender *PushNotificationSender::create(PushNotificationEngine *engine, Clock clock, QObject *parent)
{
    return new push_notification_sender_impl::PushNotificationSenderImpl(engine, PushServiceSettings::fromEnvironment(),
                                                                         clock, parent);
}

PushNotificationSender *PushNotificationSender::create(PushNotificationEngine *engine,
                                                       const PushServiceSettings &settings, QObject *parent)
{
    // The settings are used as given, so no environment variable is read on this path.
    return new push_notification_sender_impl::PushNotificationSenderImpl(
        engine, settings, push_notification_sender_impl::PushClock::system, parent);
}
