/*
 * Holds text message notifications back for kDelayMillis, so that a user who reads the message
 * meanwhile gets no push. Pending entries are ordered by due time, and an index from message id to
 * their iterators finds the ones to cancel. An entry that leaves one has to leave the other, or
 * the index would keep iterators to erased entries. A timer delivers what is due, and engine
 * updates cancel what has been read.
 */
#include "impl/TextMessagePushNotificationQueue.h"

#include "PushNotificationEngine.h"
#include "green_timer/GreenTimer.h"

namespace push_notification_sender_impl {

TextMessagePushNotificationQueue::TextMessagePushNotificationQueue(PushNotificationEngine *engine, Delivery delivery,
                                                                   PushClock::Function clock, QObject *parent)
    : QObject(parent)
    , m_delivery(std::move(delivery))
    , m_clock(clock)
    , m_timer(new GreenTimer(this))
{
    connect(engine, &PushNotificationEngine::engineEvent, this, &TextMessagePushNotificationQueue::onEngineEvent);
    connect(m_timer, &GreenTimer::timeout, this, &TextMessagePushNotificationQueue::sendPendingNotifications);
    // Runs for the queue's whole life, also while nothing waits.
    m_timer->startWithInterval(kTickMillis);
}

void TextMessagePushNotificationQueue::enqueue(const TextMessagePushNotification &notification)
{
    const qint64 due = m_clock() + kDelayMillis;
    const auto entry = m_pendingNotifications.emplace_hint(m_pendingNotifications.lower_bound(due), due, notification);
    // One message can have several entries, since each notification is for a single user.
    m_entriesByTextMessageId[notification.m_textMessageId].append(entry);
}

void TextMessagePushNotificationQueue::sendPendingNotifications()
{
    // Read once, so entries that come due during the loop wait for the next tick.
    const qint64 now = m_clock();
    while (!m_pendingNotifications.empty() && m_pendingNotifications.begin()->first <= now) {
        const auto entry = m_pendingNotifications.begin();
        // Copied, because the entry is erased before delivery; the queue is then already
        // consistent if delivery calls back into it.
        const TextMessagePushNotification notification = entry->second;
        // unindex() reads the message id through the iterator, so it has to run before the erase.
        unindex(entry);
        m_pendingNotifications.erase(entry);
        m_delivery(notification);
    }
}

void TextMessagePushNotificationQueue::onEngineEvent(int engineEventType, const QList<TextMessage> &textMessages)
{
    // Only an update shows new readers; a bulk mark as read or a deletion cancels nothing.
    if (engineEventType != PushNotificationEngine::kTextMessagesUpdatedEngineEventType)
        return;
    for (const TextMessage &textMessage : textMessages)
        cancelReadNotifications(textMessage);
}

void TextMessagePushNotificationQueue::cancelReadNotifications(const TextMessage &textMessage)
{
    const auto found = m_entriesByTextMessageId.find(textMessage.textMessageId());
    if (found == m_entriesByTextMessageId.end())
        return;
    const TextMessageReadTimestamps &readers = textMessage.properties().m_textMessageReadTimestamps;
    QList<Pending::iterator> &entries = found.value();
    // Cancels only for users who have read the message: with entries for users 5 and 7 and only 7
    // among the readers, 5 still gets the push.
    entries.removeIf([this, &readers](Pending::iterator entry) {
        if (!readers.contains(entry->second.m_userId))
            return false;
        m_pendingNotifications.erase(entry);
        return true;
    });
    if (entries.isEmpty())
        m_entriesByTextMessageId.erase(found);
}

void TextMessagePushNotificationQueue::unindex(Pending::iterator entry)
{
    const auto found = m_entriesByTextMessageId.find(entry->second.m_textMessageId);
    if (found == m_entriesByTextMessageId.end())
        return;
    found.value().removeOne(entry);
    // Empty lists are dropped so the index doesn't grow with messages long delivered.
    if (found.value().isEmpty())
        m_entriesByTextMessageId.erase(found);
}

} // namespace push_notification_sender_impl
