#include "NotificationFixture.h"

#include "notification/DataSyncRequiredEventSender.h"

namespace {

QList<qint64> usersOneToFifty()
{
    QList<qint64> ids;
    for (qint64 userId = 1; userId <= 50; ++userId)
        ids.append(userId);
    return ids;
}

class DataSyncRequiredEventSenderTest : public NotificationFixture
{
protected:
    DataSyncRequiredEventSenderTest()
        : m_sender(m_pool.get(), nullptr)
    {
        // Users 1 and 2 named in the burst, user 2 with two devices; user 60 is not named.
        connectClient(QStringLiteral("u1"), login(QStringLiteral("u1"), 1));
        UserSession *const second = login(QStringLiteral("u2"), 2);
        connectClient(QStringLiteral("u2a"), second);
        connectClient(QStringLiteral("u2b"), second);
        connectClient(QStringLiteral("u2c"), login(QStringLiteral("u2c"), 2));
        connectClient(QStringLiteral("u60"), login(QStringLiteral("u60"), 60));
    }

    DataSyncRequiredEventSender m_sender;
};

// Green timers run on 50 ms ticks and fire up to half a tick early; the clock ticks on that grid here.
TEST_F(DataSyncRequiredEventSenderTest, ABurstGivesOneEventPerSessionAQuietTimeAfterItsLastChange)
{
    for (qint64 at = 0; at <= 250; at += 10) {
        m_clock.setTime(at);
        if (at % 90 == 0 && at <= 180)
            m_sender.addUserIds(usersOneToFifty());
        if (at % 50 == 0)
            m_clock.tickAt(at);
    }
    EXPECT_EQ(receivedByAll(), "");
    EXPECT_TRUE(m_sender.isPending());

    m_clock.tickAt(280);
    // Each session gets it on its newest connection, the older device of session u2 not at all.
    EXPECT_EQ(receivedByAll(), std::string("u1=69; u2b=69; u2c=69"));
    EXPECT_FALSE(m_sender.isPending());

    m_clock.tickAt(1000);
    EXPECT_EQ(receivedByAll(), "");
}

TEST_F(DataSyncRequiredEventSenderTest, AnEmptyChangeStartsNothingButRearmsAPendingWindow)
{
    m_sender.addUserIds({});
    EXPECT_FALSE(m_sender.isPending());
    m_clock.tickAt(500);
    EXPECT_EQ(receivedByAll(), "");

    m_sender.addUserIds({60});
    m_clock.tickAt(550);
    EXPECT_EQ(receivedByAll(), "");
    m_clock.setTime(560);
    m_sender.addUserIds({});
    m_clock.tickAt(600);
    m_clock.tickAt(630);
    EXPECT_EQ(receivedByAll(), "");
    m_clock.tickAt(660);
    EXPECT_EQ(receivedByAll(), std::string("u60=69"));
}

} // namespace
