/*
 * Checks when a late tick is reported as a freeze of the event loop. The table test replaces the
 * clock with a variable and calls the tick handler itself, so the gaps are exact and no real time
 * passes; the last test runs the real timer. A warning is due once the gap between two clock
 * readings exceeds 200 ms, and it states the gap less the 100 ms period.
 */
#include "prime/EventLoopFreezeLogger.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TickCase
{
    const char *name;
    QList<qint64> tickOffsets; // milliseconds after construction
    QStringList warnings;
};

class EventLoopFreezeLoggerTest : public testing::TestWithParam<TickCase>
{
protected:
    void SetUp() override
    {
        // The warning quotes the thread's object name, so the name is fixed for the test and put
        // back afterwards.
        m_previousThreadName = QThread::currentThread()->objectName();
        QThread::currentThread()->setObjectName("MainThread");
    }
    void TearDown() override { QThread::currentThread()->setObjectName(m_previousThreadName); }

    QString m_previousThreadName;
};

TEST_P(EventLoopFreezeLoggerTest, Warnings)
{
    const qint64 start = 1'800'000'000'000;
    qint64 now = start;
    // The first gap counts from the clock reading made during construction, so now must already
    // hold start here.
    EventLoopFreezeLogger logger([&now] { return now; }, nullptr);
    LogCapture capture;
    for (const qint64 offset : GetParam().tickOffsets) {
        now = start + offset;
        logger.onService();
    }
    EXPECT_EQ(capture.texts(QtWarningMsg), GetParam().warnings);
    EXPECT_EQ(capture.count(), GetParam().warnings.size());
}

// In the row with four ticks the gaps are 100, 300, 100 and 500 ms; the second and fourth exceed
// 200 and give 300 - 100 = 200 and 500 - 100 = 400. After a jump back, the next gap counts from
// the new reading: -59900 - (-60000) = 100, which is on time.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventLoopFreezeLoggerTest,
    testing::Values(TickCase{"OnTime", {100, 200, 300}, {}},
                    TickCase{"HundredFiftyApart", {150, 300}, {}},
                    TickCase{"ExactlyTwoHundredApart", {200, 400}, {}},
                    TickCase{"TwoHundredOneApart", {201}, {"Freeze for 101 millis in \"MainThread\""}},
                    TickCase{"FirstTickMeasuredFromConstruction", {450}, {"Freeze for 350 millis in \"MainThread\""}},
                    TickCase{"LatenessIsBeyondThePeriodOfEachGap",
                             {100, 400, 500, 1000},
                             {"Freeze for 200 millis in \"MainThread\"", "Freeze for 400 millis in \"MainThread\""}},
                    TickCase{"ClockJumpsForward", {100, 60'100}, {"Freeze for 59900 millis in \"MainThread\""}},
                    TickCase{"ClockJumpsBack", {100, -60'000, -59'900}, {}}),
    rowName<TickCase>);

TEST(EventLoopFreezeLoggerTimerTest, PreciseHundredMillisecondTimerDrivesTheTicks)
{
    QObject parent;
    int ticks = 0;
    auto *logger = new EventLoopFreezeLogger(
        [&ticks] {
            ++ticks;
            return qint64(0);
        },
        &parent);
    auto *timer = logger->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(timer->isActive());
    QSignalSpy spy(timer, &QTimer::timeout);
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_GE(ticks, 2) << "construction and one tick read the clock";
}

} // namespace
