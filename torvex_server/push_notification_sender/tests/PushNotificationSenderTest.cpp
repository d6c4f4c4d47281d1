/*
 * Drives a sender against local servers in place of the token service, APNs and FCM, and checks
 * which notifications leave, when, and through which service. Most tests start with createSender,
 * which lets the first token request finish, and then use send for immediate pushes and enqueue
 * for delayed texts. Requests are counted at the servers from the start of the test, while
 * openRequests looks at replies still pending under the sender. The queue's delay is passed by
 * advancing PushTestClock instead of waiting in real time.
 */
#include "impl/PushNotificationSenderImpl.h"

#include "impl/TextMessagePushNotificationQueue.h"
#include "PushServicesFixture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "impl/PushTokenManager.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using push_notification_sender_impl::PushNotificationSenderImpl;
using push_notification_sender_impl::TextMessagePushNotificationQueue;

namespace {

template<typename Notification>
Notification forDevice(ClientType clientType)
{
    Notification notification;
    notification.m_clientType = clientType;
    // APNs device tokens are written as hexadecimal, so iOS gets hex text; the other client types
    // get plain text.
    notification.m_deviceToken = clientType == ClientType::iOS ? QStringLiteral("00aa11bb") : QStringLiteral("dev-1");
    notification.m_serverId = QByteArray::fromHex("01");
    return notification;
}

class PushNotificationSenderFixture : public PushServicesFixture
{
protected:
    // With push enabled, waits until the token request has arrived and its reply is handled. Later
    // sends then have bearer tokens, and openRequests starts from zero. With push disabled no
    // token request comes, so waiting for one would fail.
    void createSender()
    {
        m_sender = std::make_unique<PushNotificationSenderImpl>(&m_engine, settings(), &PushTestClock::now, nullptr);
        if (m_engine.pushNotificationOptions().isPushNotificationsEnabled()) {
            ASSERT_TRUE(waitForNewRequests(s_tokenService, 1));
            ASSERT_TRUE(waitUntilIdle(m_sender.get()));
        }
        // Drops the start-up log lines, so that tests counting lines see only what their own calls
        // log.
        m_capture.clear();
    }

    // Everything that reached the APNs and FCM stand-ins since the test began, once the sender is idle.
    int pushRequestCount()
    {
        // Requests still on their way would be missed by the count, so the sender must be idle
        // first. EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(waitUntilIdle(m_sender.get()));
        return int(newRequests(s_apnsSandbox).size() + newRequests(s_apnsProduction).size()
                   + newRequests(s_fcm).size());
    }

    // The queue must be a QObject child of the sender: findChild gives null otherwise, and the
    // result is used unchecked.
    qsizetype queued() const { return m_sender->findChild<TextMessagePushNotificationQueue *>()->pendingCount(); }

    // For a mobile client type three of the four calls go out at once and the enqueued text stays
    // in the queue.
    void sendAllFour(ClientType clientType)
    {
        m_sender->send(forDevice<IncomingCallPushNotification>(clientType));
        m_sender->enqueue(forDevice<TextMessagePushNotification>(clientType));
        m_sender->send(forDevice<TextMessagePushNotification>(clientType));
        m_sender->send(forDevice<NudgePushNotification>(clientType));
    }

    // As a member of the derived class it is destroyed before the engine and the clock in the base
    // class, which it still uses.
    std::unique_ptr<PushNotificationSenderImpl> m_sender;
};

TEST_F(PushNotificationSenderFixture, DisabledSendsNothingQueuesNothingAndLogsNothing)
{
    // Must come before createSender, which reads the option to decide whether to wait for a token
    // request.
    m_engine.setEnabled(false);
    createSender();
    sendAllFour(ClientType::iOS);
    sendAllFour(ClientType::Android);
    EXPECT_EQ(openRequests(m_sender.get()), 0);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(m_capture.count(), 0) << m_capture.texts().join(QLatin1Char('\n')).toStdString();
}

class PushNotificationSenderDroppedKindTest : public PushNotificationSenderFixture,
                                              public testing::WithParamInterface<ClientType::Value>
{
};

TEST_P(PushNotificationSenderDroppedKindTest, KindWithoutAPushServiceIsDropped)
{
    createSender();
    sendAllFour(GetParam());
    EXPECT_EQ(openRequests(m_sender.get()), 0);
    // A text that had wrongly been queued would be due now, so the flush below would send it and
    // show up as an open request.
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis);
    m_sender->findChild<TextMessagePushNotificationQueue *>()->sendPendingNotifications();
    EXPECT_EQ(openRequests(m_sender.get()), 0);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(m_capture.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PushNotificationSenderDroppedKindTest,
                         testing::Values(ClientType::Unknown, ClientType::Windows, ClientType::MacOS,
                                         ClientType::LinuxDesktop, ClientType::Web),
                         [](const testing::TestParamInfo<ClientType::Value> &info) {
                             // googletest accepts only letters, digits and underscores in a test
                             // name, so the client type's own name serves as the suffix.
                             return ClientType(info.param).name().toStdString();
                         });

TEST_F(PushNotificationSenderFixture, MobileKindsGoToTheirService)
{
    createSender();
    sendAllFour(ClientType::iOS);
    sendAllFour(ClientType::Android);
    // forDevice leaves m_isClientSignedByProductionCertificate at its default, with which iOS
    // pushes go to the sandbox.
    ASSERT_TRUE(waitForNewRequests(s_apnsSandbox, 3));
    ASSERT_TRUE(waitForNewRequests(s_fcm, 3));
    EXPECT_EQ(queued(), 2);
    // Three for the sandbox and three for FCM make six, so the production endpoint got none.
    EXPECT_EQ(pushRequestCount(), 6);
}

TEST_F(PushNotificationSenderFixture, EnqueuedTextWaitsSentTextGoesAtOnce)
{
    createSender();
    m_sender->enqueue(forDevice<TextMessagePushNotification>(ClientType::Android));
    m_sender->send(forDevice<TextMessagePushNotification>(ClientType::Android));
    ASSERT_TRUE(waitForNewRequests(s_fcm, 1));
    EXPECT_EQ(pushRequestCount(), 1);

    // One millisecond before the delay ends even an explicit flush must leave the text in the
    // queue.
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis - 1);
    m_sender->findChild<TextMessagePushNotificationQueue *>()->sendPendingNotifications();
    EXPECT_EQ(pushRequestCount(), 1);

    // Completes the delay. Nothing flushes by hand this time; the count of 2 includes the text
    // sent directly at the start.
    PushTestClock::advance(1);
    ASSERT_TRUE(waitForNewRequests(s_fcm, 2)) << "the queue's timer sends it once due";
}

// The option decides whether a text is accepted into the queue, not whether an accepted one is
// sent later.
TEST_F(PushNotificationSenderFixture, QueuedTextIsSentAfterPushIsDisabled)
{
    createSender();
    m_sender->enqueue(forDevice<TextMessagePushNotification>(ClientType::iOS));
    m_engine.setEnabled(false);
    PushTestClock::advance(TextMessagePushNotificationQueue::kDelayMillis);
    ASSERT_TRUE(waitForNewRequests(s_apnsSandbox, 1));
}

TEST_F(PushNotificationSenderFixture, OptionIsReadOnEveryCall)
{
    createSender();
    m_engine.setEnabled(false);
    m_sender->send(forDevice<NudgePushNotification>(ClientType::Android));
    EXPECT_EQ(openRequests(m_sender.get()), 0);
    // Enabling also triggers a token request, but that goes to the token service and does not
    // disturb the FCM count. The earlier tokens survive the disabling, so the nudge needs no new
    // ones.
    m_engine.setEnabled(true);
    m_sender->send(forDevice<NudgePushNotification>(ClientType::Android));
    ASSERT_TRUE(waitForNewRequests(s_fcm, 1));
}

struct MissingServiceRow
{
    const char *name;
    QString pushTokenUrl;
    // Only the middle of the expected line; the test puts the common beginning before it and
    // kTurnOnAdvice after it.
    QString infoLine;
};

const QString kTurnOnAdvice = QStringLiteral(
    ". Set TORVEX_PUSH_TOKEN_URL to the service's origin (https://host:port) and restart the server to turn them on.");

class PushNotificationSenderMissingServiceTest : public PushNotificationSenderFixture,
                                                 public testing::WithParamInterface<MissingServiceRow>
{
};

// Without bearer tokens every push would be refused: nothing goes out, and the reason is told once, not as a
// failure every minute.
TEST_P(PushNotificationSenderMissingServiceTest, SendsNothingAndSaysOnceWhichAddressIsMissing)
{
    const MissingServiceRow &row = GetParam();
    PushServiceSettings missing = settings();
    missing.m_pushTokenUrl = row.pushTokenUrl;
    // Not made by createSender, which would use the complete settings, wait for a token request
    // and clear the start-up log line checked below.
    m_sender = std::make_unique<PushNotificationSenderImpl>(&m_engine, missing, &PushTestClock::now, nullptr);
    sendAllFour(ClientType::iOS);
    sendAllFour(ClientType::Android);
    EXPECT_EQ(openRequests(m_sender.get()), 0);
    EXPECT_EQ(queued(), 0);
    // Ten minutes of renewal ticks, and an option change that would request tokens at once.
    for (int minute = 0; minute < 10; ++minute) {
        PushTestClock::advance(push_notification_sender_impl::PushTokenManager::kRenewalIntervalMillis);
        QCoreApplication::processEvents();
        EXPECT_EQ(openRequests(m_sender.get()), 0) << "minute " << minute;
    }
    m_engine.setEnabled(false);
    m_engine.setEnabled(true);
    // A request caused by enabling starts on the next turn of the event loop, so without this turn
    // the check below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(openRequests(m_sender.get()), 0);

    for (PushServiceStandIn *standIn : {s_tokenService, s_apnsProduction, s_apnsSandbox, s_fcm})
        EXPECT_EQ(newRequests(standIn).size(), 0) << standIn->origin().toStdString();
    // Comparing the whole list shows that neither the ten ticks nor the option change repeated the
    // line.
    EXPECT_EQ(m_capture.texts(QtInfoMsg), QStringList{QStringLiteral("Push notifications are off: ") + row.infoLine
                                                      + kTurnOnAdvice});
    EXPECT_EQ(problemLines(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PushNotificationSenderMissingServiceTest,
    testing::Values(
        MissingServiceRow{"NotSet", QString(), QStringLiteral("no push-token service address is set")},
        MissingServiceRow{"NoScheme", QStringLiteral("pushtoken.example.com"),
                          QStringLiteral("the push-token service address \"pushtoken.example.com\" names no host")},
        MissingServiceRow{"SchemeOnly", QStringLiteral("https://"),
                          QStringLiteral("the push-token service address \"https://\" names no host")}),
    rowName<MissingServiceRow>);

} // namespace
