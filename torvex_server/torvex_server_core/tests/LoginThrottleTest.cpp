/*
 * Checks how LoginThrottle slows down password guessing, by user name and by peer address. Time
 * comes from ServerTestClock, which tests move by hand, so back-offs end to the millisecond
 * without waiting. The first tests record finished failures and ask isRefused; the later ones use
 * tryBegin, where an attempt already counts while it is in flight and its outcome settles the
 * count. The last test checks how refusals are logged.
 */
#include "sessions/LoginThrottle.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ServerTestClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QHostAddress kPeer(QStringLiteral("192.0.2.7"));
const QHostAddress kOtherPeer(QStringLiteral("192.0.2.8"));

// Both counts go up, that of the name and that of the address. Passing a null address leaves only
// the name.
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

// From the fifth failure on, the wait is 1000 ms doubled for each further one: the tenth gives
// 1000 * 2^5 = 32000. The eleventh would give 64000 and is cut to 60000.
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
    // Declared before the throttle, which takes no clock as an argument, so the test time is
    // already in force when the throttle is built.
    ServerTestClock m_clock;
    LoginThrottle m_throttle;
};

} // namespace

TEST_P(LoginThrottleBackOffTest, RefusesUntilTheBackOffHasPassed)
{
    const BackOffCase &row = GetParam();
    // Each failure after the fifth comes just as the previous back-off ends, the only time it can be tried.
    for (int i = 0; i < row.failures; ++i) {
        // A failure recorded during a back-off would not count, so the loop first waits it out.
        // Whole seconds suffice, as the back-offs are whole seconds. Asking with the other address
        // looks at the name alone, since failures are recorded for kPeer only.
        while (m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer))
            m_clock.advance(1000);
        failTimes(m_throttle, 1);
    }
    if (row.backOffMillis == 0) {
        // Asked with kPeer, so this covers the address as well, which has the same four failures.
        EXPECT_FALSE(m_throttle.isRefused(QStringLiteral("alice"), kPeer));
        return;
    }
    // One millisecond before the end the name is still refused, in either case of letters; the
    // step after it frees the name exactly on time.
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
    // These fall in the middle of the first second. Had they counted, the name would be at eight
    // failures and still refused at 1000 ms.
    failTimes(throttle, 3);
    clock.advance(500);
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("alice"), kPeer));
    // The next failure is the sixth counted: two seconds.
    failTimes(throttle, 1);
    // A wait of 2000 ms follows the sixth failure. If the three ignored ones had counted, it would
    // be longer, but a lost count would already have let the name in.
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
    // The address keeps its five failures: otherwise one valid account would be enough to clear it
    // between guesses at others.
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("alice"), kPeer));
    clock.advance(1000);
    // For the name this is the first failure after the reset. Had the old five survived, it would
    // be the sixth and refuse the name for two seconds.
    failTimes(throttle, 1, QStringLiteral("alice"), kOtherPeer);
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
}

TEST(LoginThrottleTest, AThrottledAddressRefusesEveryName)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    // Each name fails once and stays free, but the five failures add up on the address.
    for (int i = 0; i < 5; ++i)
        throttle.recordFailure(QStringLiteral("user%1").arg(i), kPeer);
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("carol"), kPeer));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("carol"), kOtherPeer));
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("user0"), kOtherPeer));
    // Without an address only the name counts.
    failTimes(throttle, 5, QStringLiteral("dave"), QHostAddress());
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("dave"), kOtherPeer));
    // Five failures without an address were just recorded for "dave"; they must not add up to a
    // refusal of everyone who has none.
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("erin"), QHostAddress()));
}

TEST(LoginThrottleTest, TheEntryAfterTheLastEvictsTheLeastRecentlyUsed)
{
    ServerTestClock clock;
    LoginThrottle throttle;
    // Null addresses keep the arithmetic simple: each name takes one entry, so these two and the
    // loop below fill exactly MaxEntries.
    failTimes(throttle, 5, QStringLiteral("oldest"), QHostAddress());
    failTimes(throttle, 5, QStringLiteral("second"), QHostAddress());
    for (int i = 2; i < LoginThrottle::MaxEntries; ++i)
        throttle.recordFailure(QStringLiteral("name%1").arg(i), QHostAddress());
    // Asking makes "oldest" recent again, so "second" is the least recently used of the full table.
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
    throttle.recordFailure(QStringLiteral("new"), QHostAddress());
    // Its five failures would still refuse it at this unmoved clock, so being free shows that the
    // entry is gone.
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("second"), QHostAddress()));
    EXPECT_TRUE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
    // As many new names as the table has room for push out every earlier entry, "oldest" included.
    for (int i = 0; i < LoginThrottle::MaxEntries; ++i)
        throttle.recordFailure(QStringLiteral("later%1").arg(i), QHostAddress());
    EXPECT_FALSE(throttle.isRefused(QStringLiteral("oldest"), QHostAddress()));
}

namespace {

enum class Outcome { Succeed, Fail, FailOnAddress, Cancel, Drop };

struct InFlightCase
{
    const char *name;
    Outcome outcome;
    // After five attempts of alice from kPeer that ended so: whether a sixth of alice (from kOtherPeer) and one
    // of bob from kPeer are refused.
    bool isNameRefused;
    bool isAddressRefused;
};

// FailOnAddress leaves the name untouched, and a dropped attempt counts like a failed one, so a
// path that forgets to report an outcome does not earn free tries.
const InFlightCase kInFlightCases[] = {
    {"Succeeded", Outcome::Succeed, false, false},
    {"Failed", Outcome::Fail, true, true},
    {"UnknownNameFailsTheAddressOnly", Outcome::FailOnAddress, false, true},
    {"CancelledCountsNothing", Outcome::Cancel, false, false},
    {"DroppedCountsAsFailed", Outcome::Drop, true, true},
};

class LoginThrottleInFlightTest : public testing::TestWithParam<InFlightCase>
{
protected:
    // Without a channel the limit of one attempt per connection does not apply, which lets a test
    // hold several attempts at once.
    LoginThrottle::Attempt begin(const QString &userName, const QHostAddress &peer, const void *channel = nullptr)
    {
        return m_throttle.tryBegin("Login", userName, peer, channel);
    }

    ServerTestClock m_clock;
    LoginThrottle m_throttle;
};

} // namespace

TEST_P(LoginThrottleInFlightTest, ABurstRunsTheFreeAttemptsOnlyAndCountsByItsOutcome)
{
    const InFlightCase &row = GetParam();
    std::vector<LoginThrottle::Attempt> burst;
    for (int i = 0; i < 20; ++i) {
        LoginThrottle::Attempt attempt = begin(QStringLiteral("alice"), kPeer);
        // The accepted attempts are kept alive in the vector; one destroyed here would count as a
        // failure before its outcome is set.
        if (!attempt.isNull())
            burst.push_back(std::move(attempt));
    }
    // In flight, every one may still fail: no more start than failures are free before the back-off.
    ASSERT_EQ(burst.size(), size_t(LoginThrottle::FreeFailures + 1));
    // The name is full even from another address, and on the next line the address is full even
    // for another name.
    EXPECT_TRUE(begin(QStringLiteral("alice"), kOtherPeer).isNull());
    EXPECT_TRUE(begin(QStringLiteral("bob"), kPeer).isNull());

    for (LoginThrottle::Attempt &attempt : burst) {
        switch (row.outcome) {
        case Outcome::Succeed:
            attempt.succeed();
            break;
        case Outcome::Fail:
            attempt.fail();
            break;
        case Outcome::FailOnAddress:
            attempt.failOnAddress();
            break;
        case Outcome::Cancel:
            attempt.cancel();
            break;
        case Outcome::Drop:
            // Assigning an empty attempt discards the one in flight without reporting an outcome.
            attempt = LoginThrottle::Attempt();
            break;
        }
    }
    EXPECT_EQ(m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer), row.isNameRefused);
    EXPECT_EQ(m_throttle.isRefused(QStringLiteral("bob"), kPeer), row.isAddressRefused);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginThrottleInFlightTest, testing::ValuesIn(kInFlightCases), rowName<InFlightCase>);

TEST_F(LoginThrottleInFlightTest, AChannelHasOneAttemptInFlight)
{
    // Only the addresses of these two variables matter: they stand for connections, and distinct
    // objects have distinct addresses even with equal values.
    const int connection = 0;
    const int otherConnection = 0;
    LoginThrottle::Attempt first = begin(QStringLiteral("alice"), kPeer, &connection);
    ASSERT_FALSE(first.isNull());
    // Name and address are both new, so only the busy channel can be the reason for the refusal.
    EXPECT_TRUE(begin(QStringLiteral("bob"), kOtherPeer, &connection).isNull());
    EXPECT_FALSE(begin(QStringLiteral("bob"), kOtherPeer, &otherConnection).isNull());
    first.fail();
    EXPECT_FALSE(begin(QStringLiteral("bob"), kOtherPeer, &connection).isNull());
}

TEST_F(LoginThrottleInFlightTest, AfterTheBackOffOneAttemptAtATimeIsTried)
{
    // One more round than there are free failures, so the last one starts the first back-off.
    for (int i = 0; i <= LoginThrottle::FreeFailures; ++i)
        begin(QStringLiteral("alice"), kPeer).fail();
    m_clock.advance(LoginThrottle::FirstBackOffMillis);
    LoginThrottle::Attempt retry = begin(QStringLiteral("alice"), kPeer);
    ASSERT_FALSE(retry.isNull());
    // The back-off is over, but the retry in flight may still fail, so a second attempt has to
    // wait for its outcome.
    EXPECT_TRUE(begin(QStringLiteral("alice"), kOtherPeer).isNull());
    retry.fail();
    // The failed retry was the sixth failure and doubled the wait, so one millisecond is left
    // here.
    m_clock.advance(2 * LoginThrottle::FirstBackOffMillis - 1);
    EXPECT_TRUE(m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
    m_clock.advance(1);
    retry = begin(QStringLiteral("alice"), kOtherPeer);
    ASSERT_FALSE(retry.isNull());
    retry.succeed();
    EXPECT_FALSE(m_throttle.isRefused(QStringLiteral("alice"), kOtherPeer));
}

TEST_F(LoginThrottleInFlightTest, RefusalsAreLoggedOnceAMinutePerNameAndAddressWithTheirCount)
{
    const int connection = 0;
    // Held until the end of the test to keep the channel busy, so each later attempt on it is
    // refused.
    LoginThrottle::Attempt busy = begin(QStringLiteral("alice"), kPeer, &connection);
    ASSERT_FALSE(busy.isNull());
    LogCapture log;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(begin(QStringLiteral("Alice"), kPeer, &connection).isNull());
    // Another name has a log entry of its own, so it is logged at once although "Alice" has just
    // been.
    EXPECT_TRUE(begin(QStringLiteral("bob"), kPeer, &connection).isNull());
    m_clock.advance(LoginThrottle::RefusalLogIntervalMillis - 1);
    EXPECT_TRUE(begin(QStringLiteral("alice"), kPeer, &connection).isNull());
    m_clock.advance(1);
    EXPECT_TRUE(begin(QStringLiteral("alice"), kPeer, &connection).isNull());

    // The first refusal of "Alice" is logged with count 1 and the other 99 are held back. One more
    // just before the minute is up makes 100, and the one on the minute is logged with 101. Both
    // spellings share the count, while the line shows the name as it was typed.
    EXPECT_EQ(log.texts(QtWarningMsg),
              (QStringList{QStringLiteral("Login of \"Alice\" from 192.0.2.7 refused: a password check of its connection "
                                          "is under way. Refusals of this name and address since the last such line: 1."),
                           QStringLiteral("Login of \"bob\" from 192.0.2.7 refused: a password check of its connection is "
                                          "under way. Refusals of this name and address since the last such line: 1."),
                           QStringLiteral("Login of \"alice\" from 192.0.2.7 refused: a password check of its connection "
                                          "is under way. Refusals of this name and address since the last such line: 101.")}));
}
