/*
 * Checks the per-type processing statistics: the warning for a slow message, and the dump of
 * counts and total times that then starts from empty. Two independent clocks drive it. A fake
 * nanosecond clock decides how long a message seems to take, while the server test clock fires the
 * periodic dump, and the results are read back from the captured log.
 */
#include "impl/NetworkMessageProcessorStats.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ServerTestClock.h"

#include <gtest/gtest.h>

using client_server_protocol::NetworkMessageType;
using network_message_processor_impl::NetworkMessageProcessorStats;

namespace {

// Each start reads 0 and each finish the elapsed time the test set.
qint64 nextElapsedNanos = 0;
// Its parity tells a start from a finish, so the statistics must read the clock exactly once in
// each of the two calls. An extra read would swap the roles for the messages that follow.
int clockReads = 0;

qint64 testNanosClock()
{
    return clockReads++ % 2 == 0 ? 0 : nextElapsedNanos;
}

class NetworkMessageProcessorStatsTest : public testing::Test
{
protected:
    NetworkMessageProcessorStatsTest()
    {
        // The counter is a global that outlives a test, so it is reset here to make the first read
        // a start again.
        clockReads = 0;
        m_stats.setClock(&testNanosClock);
    }

    void process(NetworkMessageType type, qint64 elapsedNanos)
    {
        // Has to be set before the finish, which is when the fake clock hands it out.
        nextElapsedNanos = elapsedNanos;
        m_stats.onProcessingStarted();
        m_stats.onProcessingFinished(type);
    }

    // Declared before the statistics, so the clock and the log capture exist when those are
    // constructed and are destroyed after them.
    ServerTestClock m_clock;
    LogCapture m_log;
    NetworkMessageProcessorStats m_stats{nullptr};
};

struct SlowCase
{
    const char *name;
    qint64 elapsedNanos;
    const char *expectedWarning; // null for none
};

// Nanoseconds are divided by 1000000 and the rest is dropped: 50999999 gives 50 and no warning,
// 51000000 gives 51 and warns, and 1999999999 gives 1999 rather than 2000.
const SlowCase kSlowCases[] = {
    {"JustBelowTheThreshold", 50999999, nullptr},
    {"AtTheThreshold", 51000000, "51 millis elapsed by \"PingRequest\""},
    {"MillisAreTruncated", 1999999999, "1999 millis elapsed by \"PingRequest\""},
};

// The base is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second one.
class NetworkMessageProcessorSlowMessageTest : public NetworkMessageProcessorStatsTest,
                                               public testing::WithParamInterface<SlowCase>
{
};

} // namespace

TEST_P(NetworkMessageProcessorSlowMessageTest, WarnsFrom51Millis)
{
    const SlowCase &row = GetParam();
    process(NetworkMessageType::PingRequest, row.elapsedNanos);
    EXPECT_EQ(m_log.texts(QtWarningMsg),
              row.expectedWarning ? QStringList{QString::fromLatin1(row.expectedWarning)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkMessageProcessorSlowMessageTest, testing::ValuesIn(kSlowCases),
                         rowName<SlowCase>);

// The totals are summed in nanoseconds and cut to millis only when printed: 1500000 + 1600000 =
// 3100000 prints 3, whereas cutting each first would give 1 + 1 = 2. No message here reaches the
// 51 millis that would warn.
TEST_F(NetworkMessageProcessorStatsTest, DumpsTheLargestTotalFirstInWholeMillisAndStartsAgain)
{
    process(NetworkMessageType::PingRequest, 1500000);
    process(NetworkMessageType::PingRequest, 1600000);
    process(NetworkMessageType::LoginRequest, 40999999);
    process(NetworkMessageType::HandshakeRequest, 999999);

    m_stats.dump();
    // The second dump prints an empty list, which shows that the first one cleared the totals.
    m_stats.dump();

    EXPECT_EQ(m_log.texts(QtDebugMsg),
              QStringList({QStringLiteral("NetworkMessageProcessorStats[LoginRequest:1:40, PingRequest:2:3, "
                                          "HandshakeRequest:1:0]"),
                           QStringLiteral("NetworkMessageProcessorStats[]")}));
}

TEST_F(NetworkMessageProcessorStatsTest, DumpsEveryMinuteEvenWithoutMessages)
{
    process(NetworkMessageType::PingRequest, 2000000);

    // tickAt takes a point in time and not a step: half a minute brings no dump, and the minute
    // marks at 60000 and 120000 bring one each.
    m_clock.tickAt(30000);
    EXPECT_TRUE(m_log.texts(QtDebugMsg).isEmpty());
    m_clock.tickAt(60000);
    m_clock.tickAt(120000);

    EXPECT_EQ(m_log.texts(QtDebugMsg), QStringList({QStringLiteral("NetworkMessageProcessorStats[PingRequest:1:2]"),
                                                    QStringLiteral("NetworkMessageProcessorStats[]")}));
}
