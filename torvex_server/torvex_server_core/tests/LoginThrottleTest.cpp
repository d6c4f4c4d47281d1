#include "sessions/LoginThrottle.h"

#include "RowName.h"
#include "ServerTestClock.h"

#include <gtest/gtest.h>

namespace {

const QHostAddress kPeer(QStringLiteral("192.0.2.7"));
const QHostAddress kOtherPeer(QStringLiteral("192.0.2.8"));

void failTimes(LoginThrottle &throttle, int times, const QString &userName = QStringLiteral("alice"),
          const QHostAddress &peer = kPeer)
{
    for (int i = 0; i < times; ++i)
        throttle.recordFailure(userName, peer);
}

struct BackOffCase
{
    const char *name;
    int failures;
    // Zero: never refused.
    qint64 backOffMillis;
};

const BackOffCase kBackOffCases[] = {
    {"FourFailuresAreFree", 4, 0},
    {"FifthFailureWaitsOneSecond", 5, 1000},
    {"SixthDoubles", 6, 2000},
    {"TenthWaitsThirtyTwoSeconds", 10, 32000},
    {"EleventhIsCappedAtOneMinute", 11, 60000},
    {"ManyMoreStayAtOneMinute", 40, 60000},
};

class LoginThrottleBackOffTest : public testing::TestWithParam<BackOffCase>
{
protected:
    ServerTestClock m_clock;
    LoginThrottle m_throttle;
};

} // namespace

TEST_P(LoginThrottleBackOffTest, RefusesUntilTheBackOffHasPassed)
{
    const BackOffCase &row = GetParam();
    // Each failure after the fifth comes just as the previous back-off ends, the only time it can be tried.
    for (int i = 0; i < row.failures; ++i) {
        while (m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer))
            m_clock.advance(1000);
        failTimes(m_throttle, 1);
    }
    if (row.backOffMillis == 0) {
        EXPECT_FALSE(m_throttle.isRefused(QStringLiteral("alice"), kPeer));
        return;
    }
    m_clock.advance(row.backOffMillis - 1);
    EXPECT_TRUE(m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
    EXPECT_TRUE(m_throttle.isRefused(QStringLiteral("ALICE"), kOtherPeer));
    m_clock.advance(1);
    EXPECT_FALSE(m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginThrottleBackOffTest, testing::ValuesIn(kBackOffCases), rowName<BackOffCase>);

TEST(LoginThrottleTest, FailuresDuringTheBackOffNeitherCountNorExtendIt)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    failTimes(throttle, 5);
    clock.advance(500);
    failTimes(throttle, 3);
    clock.advance(500);
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("alice"), kPeer));
    // The next failure is the sixth counted: two seconds.
    failTimes(throttle, 1);
    clock.advance(1999);
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
}

TEST(LoginThrottleTest, SuccessResetsTheNameButNotTheAddress)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    failTimes(throttle, 5, QStringLiteral("Alice"));
    throttle.recordSuccess(QStringLiteral("alice"));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("alice"), kPeer));
    clock.advance(1000);
    failTimes(throttle, 1, QStringLiteral("alice"), kOtherPeer);
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
}

TEST(LoginThrottleTest, AThrottledAddressRefusesEveryName)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    for (int i = 0; i < 5; ++i)
        throttle.recordFailure(QStringLiteral("user%1").arg(i), kPeer);
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("carol"), kPeer));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("carol"), kOtherPeer));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("user0"), kOtherPeer));
    // Without an address only the name counts.
    failTimes(throttle, 5, QStringLiteral("dave"), QHostAddress());
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("dave"), kOtherPeer));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("erin"), QHostAddress()));
}

TEST(LoginThrottleTest, TheEntryAfterTheLastEvictsTheLeastRecentlyUsed)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    failTimes(throttle, 5, QStringLiteral("oldest"), QHostAddress());
    failTimes(throttle, 5, QStringLiteral("second"), QHostAddress());
    for (int i = 2; i < LoginThrottle::MaxEntries; ++i)
        throttle.recordFailure(QStringLiteral("name%1").arg(i), QHostAddress());
    // Asking makes "oldest" recent again, so "second" is the least recently used of the full table.
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
    throttle.recordFailure(QStringLiteral("new"), QHostAddress());
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("second"), QHostAddress()));
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
    for (int i = 0; i < LoginThrottle::MaxEntries; ++i)
        throttle.recordFailure(QStringLiteral("later%1").arg(i), QHostAddress());
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
}
