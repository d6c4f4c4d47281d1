#pragma once

#include "TextMessagePushNotification.h"
#include "impl/PushClock.h"
#include "text_messages/TextMessage.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <map>

class GreenTimer;
class PushNotificationEngine;

namespace push_notification_sender_impl {

// Holds text-message notifications for kDelayMillis and hands each to delivery when it falls due, unless an
// update of its message shows the recipient among the readers first.
class TextMessagePushNotificationQueue : public QObject
{
    Q_OBJECT

public:
    using Delivery = std::function<void(const TextMessagePushNotification &)>;

    static constexpr qint64 kDelayMillis = 5000;
    static constexpr qint64 kTickMillis = 500;

    TextMessagePushNotificationQueue(PushNotificationEngine *engine, Delivery delivery, PushClock::Function clock,
                                     QObject *parent);

    void enqueue(const TextMessagePushNotification &notification);
    qsizetype pendingCount() const { return qsizetype(m_pendingNotifications.size()); }

public Q_SLOTS:
    void sendPendingNotifications();
    void onEngineEvent(int engineEventType, const QList<TextMessage> &textMessages);

private:
    // By due time; among equal due times the one queued last comes first.
    using Pending = std::multimap<qint64, TextMessagePushNotification>;

    void cancelReadNotifications(const TextMessage &textMessage);
    void unindex(Pending::iterator entry);

    Delivery m_delivery;
    PushClock::Function m_clock;
    Pending m_pendingNotifications;
    // The pending entries of each text message, so that a read costs no walk of the whole queue.
    QHash<qint64, QList<Pending::iterator>> m_entriesByTextMessageId;
    GreenTimer *m_timer;
};

} // namespace push_notification_sender_impl
