/*
 * Checks when queued notifications are delivered and which engine events cancel them first. A test
 * enqueues entries, may emit engineEvent on the fake engine, moves the test clock and calls
 * sendPendingNotifications; the delivery callback records device tokens in m_delivered, so both
 * the selection and the order can be compared. Time moves only through PushTestClock::advance,
 * which spares the tests the real delay. One test leaves the sending to the queue's timer instead.
 */
#include "WaitUntil.h"
#include "impl/TextMessagePushNotificationQueue.h"

#include "FakePushNotificationEngine.h"
#include "PushTestClock.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

using push_notification_sender_impl::TextMessagePushNotificationQueue;

namespace {

constexpr qint64 kMessageId = 70;
constexpr qint64 kRecipientId = 11;
constexpr qint64 kOtherUserId = 12;
// This event type and the next carry messages in the tests below but must not cancel anything,
// even when a message shows the recipient as a reader.
constexpr int kTextMessagesMarkedAsReadEngineEventType = 29;
constexpr int kTextMessageDeletedEngineEventType = 15;

// The device token doubles as the label by which a test recognises the entry in m_delivered.
TextMessagePushNotification queuedNotification(qint64 userId, qint64 textMessageId, const char *deviceToken)
{
    TextMessagePushNotification notification;
    notification.m_clientType = ClientType::Android;
    notification.m_userId = userId;
    notification.m_textMessageId = textMessageId;
    notification.m_deviceToken = QString::fromLatin1(deviceToken);
    return notification;
}

// Readers are the keys of the timestamp map, so an empty list gives an update that nobody has
// read. The timestamp is the same for each reader; the rows differ only in the ids.
TextMessage messageReadBy(qint64 textMessageId, const QList<qint64> &readerIds)
{
    TextMessageProperties properties;
    for (qint64 readerId : readerIds)
        properties.m_textMessageReadTimestamps.insert(readerId, 1'800'000'000'000);
    return TextMessage(textMessageId, 1, 2, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("hello"), properties, 0, 0);
}

class TextMessagePushNotificationQueueFixture : public testing::Test
{
protected:
    TextMessagePushNotificationQueueFixture()
        : m_queue(&m_engine,
                  [this](const TextMessagePushNotification &notification) {
                      m_delivered.append(notification.m_deviceToken);
                  },
                  &PushTestClock::now, nullptr)
    {
    }

    // The engine is declared before the queue, which is given its address: members are destroyed
    // in reverse order, so the engine outlives the queue.
    PushTestClock m_clock;
    FakePushNotificationEngine m_engine{true};
    TextMessagePushNotificationQueue m_queue;
    QStringList m_delivered;
};

struct CancellationRow
{
    const char *name;
    int engineEventType;
    QList<TextMessage> textMessages;
    // Device tokens in delivery order, which is the reverse of the enqueue order here because the
    // three entries share one clock value.
    QStringList delivered;
};

class TextMessagePushNotificationQueueCancelTest : public TextMessagePushNotificationQueueFixture,
                                                   public testing::WithParamInterface<CancellationRow>
{
};

// Queued: the recipient's phone and tablet, and another user's phone, all for one message.
TEST_P(TextMessagePushNotificationQueueCancelTest, OnlyAnUpdateShowingTheReaderCancels)
{
    const CancellationRow &row = GetParam();
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, "phone"));
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, "tablet"));
    m_queue.enqueue(queuedNotification(kOtherUserId, kMessageId, "other"));

    // No event loop runs between this emission and the sending below, so the cancellation has to
    // take effect within the emission.
    Q_EMIT m_engine.engineEvent(row.engineEventType, row.textMessages);
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis);
    m_queue.sendPendingNotifications();

    EXPECT_EQ(m_delivered, row.delivered);
    // Cancelled and delivered entries must both be gone; a cancelled one may not linger as
    // pending.
    EXPECT_EQ(m_queue.pendingCount(), 0);
}

const int kUpdated = FakePushNotificationEngine::kTextMessagesUpdatedEngineEventType;
const QStringList kAllThree{QStringLiteral("other"), QStringLiteral("tablet"), QStringLiteral("phone")};

// A reader cancels only their own entries, but on each of their devices: kRecipientId removes
// "phone" and "tablet" and leaves "other". The message id must match as well, and a match in
// second place in the event's list still counts.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextMessagePushNotificationQueueCancelTest,
    testing::Values(
        CancellationRow{"ReadByRecipientCancelsBothDevices", kUpdated, {messageReadBy(kMessageId, {kRecipientId})},
                        {QStringLiteral("other")}},
        CancellationRow{"ReadByAnotherUser", kUpdated, {messageReadBy(kMessageId, {kOtherUserId})},
                        {QStringLiteral("tablet"), QStringLiteral("phone")}},
        CancellationRow{"ReadByBoth", kUpdated, {messageReadBy(kMessageId, {kRecipientId, kOtherUserId})}, {}},
        CancellationRow{"UnreadUpdate", kUpdated, {messageReadBy(kMessageId, {})}, kAllThree},
        CancellationRow{"OtherMessageRead", kUpdated, {messageReadBy(kMessageId + 1, {kRecipientId})}, kAllThree},
        CancellationRow{"SecondMessageOfTheEvent", kUpdated,
                        {messageReadBy(kMessageId + 1, {}), messageReadBy(kMessageId, {kRecipientId})},
                        {QStringLiteral("other")}},
        CancellationRow{"BulkMarkAsRead", kTextMessagesMarkedAsReadEngineEventType,
                        {messageReadBy(kMessageId, {kRecipientId})}, kAllThree},
        CancellationRow{"Deletion", kTextMessageDeletedEngineEventType, {messageReadBy(kMessageId, {kRecipientId})},
                        kAllThree}),
    rowName<CancellationRow>);

// With the start at 0, "first" is due at kDelayMillis and "second" 1000 later. The second advance
// ends at 1000 + kDelayMillis - 1001, one millisecond before "first" is due; the next one reaches
// the due time exactly, which is enough to send it. The steps need a kDelayMillis of at least
// 1001, or the clock would be moved backwards.
TEST_F(TextMessagePushNotificationQueueFixture, GoesOutWhenDueAndNotBefore)
{
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, "first"));
    PushTestClock::advance(1000);
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId + 1, "second"));

    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis - 1001);
    m_queue.sendPendingNotifications();
    EXPECT_TRUE(m_delivered.isEmpty());

    PushTestClock::advance(1);
    m_queue.sendPendingNotifications();
    EXPECT_EQ(m_delivered, QStringList{QStringLiteral("first")});
    EXPECT_EQ(m_queue.pendingCount(), 1);

    PushTestClock::advance(1000);
    m_queue.sendPendingNotifications();
    EXPECT_EQ(m_delivered, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// The clock stands still during the loop, so only the order of insertion can decide between the
// entries.
TEST_F(TextMessagePushNotificationQueueFixture, SameMillisecondGoesOutNewestFirst)
{
    for (const char *token : {"a", "b", "c"})
        m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, token));
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis);
    m_queue.sendPendingNotifications();
    EXPECT_EQ(m_delivered, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(TextMessagePushNotificationQueueFixture, TimerSendsDueEntries)
{
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, "phone"));
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis + TextMessagePushNotificationQueue::kTickMillis);
    // Nothing here calls sendPendingNotifications, so the delivery must come from the queue itself
    // while the test waits.
    EXPECT_TRUE(waitUntil([this] { return !m_delivered.isEmpty(); }, 10000));
    EXPECT_EQ(m_delivered, QStringList{QStringLiteral("phone")});
}

// The first event removes "phone" only. If it also dropped the message's index entry, the second
// event would not find "other" and the count would stay at 1. Nothing is sent in between, so zero
// can come from cancellation alone.
TEST_F(TextMessagePushNotificationQueueFixture, ACancelledEntryLeavesTheRestOfItsMessageIndexed)
{
    m_queue.enqueue(queuedNotification(kRecipientId, kMessageId, "phone"));
    m_queue.enqueue(queuedNotification(kOtherUserId, kMessageId, "other"));
    Q_EMIT m_engine.engineEvent(kUpdated, {messageReadBy(kMessageId, {kRecipientId})});
    Q_EMIT m_engine.engineEvent(kUpdated, {messageReadBy(kMessageId, {kRecipientId, kOtherUserId})});
    EXPECT_EQ(m_queue.pendingCount(), 0);
}

} // namespace
