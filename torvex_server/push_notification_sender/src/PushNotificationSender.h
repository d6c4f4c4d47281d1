#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "PushServiceSettings.h"
#include "TextMessagePushNotification.h"

#include <QObject>

class PushNotificationEngine;

// Delivers push notifications to mobile devices. Every operation is a silent no-op while push notifications
// are disabled or no push-token service is set; failures of the push services end in the log, never with the
// caller.
class PushNotificationSender : public QObject
{
    Q_OBJECT

public:
    // UTC milliseconds since the epoch.
    using Clock = qint64 (*)();

    // The service addresses come from PushServiceSettings::fromEnvironment, and the time from the clock, so
    // that the queue's delays and the tokens' expiry follow the server's own time. The engine is not owned.
    static PushNotificationSender *create(PushNotificationEngine *engine, Clock clock, QObject *parent);
    static PushNotificationSender *create(PushNotificationEngine *engine, const PushServiceSettings &settings,
                                          QObject *parent);

    virtual void send(const IncomingCallPushNotification &notification) = 0;
    // Sent about five seconds later, unless the recipient reads the message first.
    virtual void enqueue(const TextMessagePushNotification &notification) = 0;
    // Sent at once: the test notification.
    virtual void send(const TextMessagePushNotification &notification) = 0;
    virtual void send(const NudgePushNotification &notification) = 0;

protected:
    using QObject::QObject;
};
