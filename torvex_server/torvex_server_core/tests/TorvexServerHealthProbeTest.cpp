/*
 * Checks the health figures a probe reports: uptime, memory, traffic and disk use. The probe
 * answers from a kept sample until that is more than a second old, and its disk figures come from
 * monitors that sample on their own in real time. A disk test therefore waits for a monitor's
 * sample and then advances the test clock past the cache limit before it asks for the health.
 */
#include "health/TorvexServerHealthProbe.h"

#include "DiskUseInfoMonitor.h"
#include "Engine.h"
#include "RowName.h"
#include "ServerTestClock.h"
#include "TemporaryEngine.h"
#include "impl/UseInfoWorker.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using system_info_kit_impl::UseInfoWorker;

constexpr int kSampleWaitMillis = 10000;

class TorvexServerHealthProbeTest : public testing::Test
{
protected:
    // Monitors sample a few milliseconds apart, so that what is on disk shows at once.
    static void SetUpTestSuite() { UseInfoWorker::setSamplePeriod(std::chrono::milliseconds(5)); }
    // The period is a static setting, so the one-second value has to be restored for other suites
    // in the same process.
    static void TearDownTestSuite() { UseInfoWorker::setSamplePeriod(std::chrono::seconds(1)); }

    void SetUp() override
    {
        ASSERT_TRUE(m_engine.isValid());
        m_engine.engine();
        // Ends the turn before the test body starts, so that no pending write changes the database
        // file while its size is compared.
        TemporaryEngine::finishTurn();
    }

    std::unique_ptr<TorvexServerHealthProbe> makeProbe()
    {
        return std::make_unique<TorvexServerHealthProbe>(&m_engine.engine(), m_engine.attachmentsDir(), nullptr);
    }

    // Waits for a fresh sample of the probe's monitor of the path, then until one for which the condition holds.
    template <typename Condition>
    static bool waitForDiskSample(TorvexServerHealthProbe &probe, const QString &path, Condition condition)
    {
        // The monitors are found as children of the probe. Their paths may use native separators,
        // so they are converted before the comparison; a path that no monitor watches gives false.
        for (DiskUseInfoMonitor *monitor : probe.findChildren<DiskUseInfoMonitor *>()) {
            if (QDir::fromNativeSeparators(monitor->path()) != path)
                continue;
            // The first signal is awaited before the condition is looked at, because a value the
            // monitor already holds may be older than the files the test wrote. The time limit
            // applies to each sample, not to the whole wait.
            QSignalSpy changed(monitor, &DiskUseInfoMonitor::changed);
            if (!changed.wait(kSampleWaitMillis))
                return false;
            while (!condition(monitor->diskUseInfo())) {
                if (!changed.wait(kSampleWaitMillis))
                    return false;
            }
            return true;
        }
        return false;
    }

    // Declared before the engine, so the clock is in place when the engine is built and is still
    // there when it is destroyed.
    ServerTestClock m_clock;
    TemporaryEngine m_engine;
};

TEST_F(TorvexServerHealthProbeTest, FirstSampleIsNotNullWithTheUptimeSinceConstructionAndNoTraffic)
{
    const std::unique_ptr<TorvexServerHealthProbe> probe = makeProbe();
    EXPECT_TRUE(probe->sample().samplingTimestampInMillis() == m_clock.utcNow());
    // The step is longer than the one-second cache limit, so health() has to sample again, and the
    // uptime must equal the step because the probe was made at the clock's start.
    m_clock.advance(4321);

    const TorvexServerHealth &health = probe->health();

    EXPECT_FALSE(health.isNull());
    EXPECT_EQ(health.serverUptimeInMillis(), 4321);
    EXPECT_EQ(health.samplingTimestampInMillis(), m_clock.utcNow());
    EXPECT_GT(health.totalRamInBytes(), 0);
    EXPECT_GT(health.ramUsedByCurrentProcessInBytes(), 0);
    EXPECT_EQ(health.tcpDataInputInBytesPerSecond(), 0);
    EXPECT_EQ(health.tcpDataOutputInBytesPerSecond(), 0);
    EXPECT_EQ(health.udpDataInputInBytesPerSecond(), 0);
    EXPECT_EQ(health.udpDataOutputInBytesPerSecond(), 0);
}

struct CacheRow
{
    const char *name;
    qint64 secondRequestAfterMillis;
    bool isNewSample;
};

class HealthCacheTest : public TorvexServerHealthProbeTest, public testing::WithParamInterface<CacheRow>
{
};

TEST_P(HealthCacheTest, ANewSampleOnlyOnceTheLastIsMoreThanASecondOld)
{
    const CacheRow &row = GetParam();
    const std::unique_ptr<TorvexServerHealthProbe> probe = makeProbe();
    // Moves the first request away from the probe's construction, so that a delay counted from
    // construction instead of from the last sample would give wrong results at the one-second
    // limit.
    m_clock.advance(10);
    const qint64 firstSampling = probe->health().samplingTimestampInMillis();
    m_clock.advance(row.secondRequestAfterMillis);

    const TorvexServerHealth &second = probe->health();

    EXPECT_EQ(second.samplingTimestampInMillis(), row.isNewSample ? m_clock.utcNow() : firstSampling);
    // The uptime belongs to the sample, not to the request. After a delay of 1000 ms it is still
    // 10, from the first request; after 1001 ms a new sample gives 1011.
    EXPECT_EQ(second.serverUptimeInMillis(), second.samplingTimestampInMillis() - ServerTestClock::UtcStart);
}

// The limit itself is pinned from both sides: a sample exactly 1000 ms old is still reused, and
// one of 1001 ms is replaced.
INSTANTIATE_TEST_SUITE_P(Delays, HealthCacheTest,
                         testing::Values(CacheRow{"Same", 0, false}, CacheRow{"HalfASecond", 500, false},
                                         CacheRow{"ExactlyASecond", 1000, false},
                                         CacheRow{"OneMillisecondMore", 1001, true},
                                         CacheRow{"OneAndAHalfSeconds", 1500, true}),
                         rowName<CacheRow>);

TEST_F(TorvexServerHealthProbeTest, MissingAttachmentsDirectoryGivesZeroAndTheDatabaseItsFileSize)
{
    const std::unique_ptr<TorvexServerHealthProbe> probe = makeProbe();
    const qint64 databaseSize = QFileInfo(m_engine.databaseFilePath()).size();
    ASSERT_GT(databaseSize, 0);
    ASSERT_TRUE(waitForDiskSample(*probe, m_engine.databaseFilePath(),
                                  [&](const DiskUseInfo &info) { return info.usedBytes() == databaseSize; }));
    // There is no size to wait for in a missing directory, so any fresh sample will do; it only
    // proves that the monitor has looked.
    ASSERT_TRUE(waitForDiskSample(*probe, m_engine.attachmentsDir(), [](const DiskUseInfo &) { return true; }));
    // The waits above pass in real time and leave the test clock alone. Without this step a sample
    // kept from earlier could still be returned.
    m_clock.advance(2000);

    const TorvexServerHealth &health = probe->health();

    EXPECT_EQ(health.diskSpaceUsedByAttachmentsInBytes(), 0);
    EXPECT_EQ(health.diskSpaceUsedByDatabaseInBytes(), databaseSize);
    EXPECT_GT(health.totalDiskSpaceInBytes(), databaseSize);
}

TEST_F(TorvexServerHealthProbeTest, AttachmentsFigureIsTheSumOfTheFilesBelowTheDirectory)
{
    const QString attachments = m_engine.attachmentsDir();
    ASSERT_TRUE(QDir().mkpath(attachments + "/1/2"));
    ASSERT_TRUE(writeFile(attachments + "/one", QByteArray(1000, 'a')));
    ASSERT_TRUE(writeFile(attachments + "/1/two", QByteArray(20000, 'a')));
    // The files lie at three depths and differ in size: 1000 + 20000 + 300 = 21300. A level that
    // is missed or counted twice changes the sum.
    ASSERT_TRUE(writeFile(attachments + "/1/2/three", QByteArray(300, 'a')));
    const std::unique_ptr<TorvexServerHealthProbe> probe = makeProbe();
    ASSERT_TRUE(waitForDiskSample(*probe, attachments,
                                  [](const DiskUseInfo &info) { return info.usedBytes() == 21300; }));
    m_clock.advance(2000);

    EXPECT_EQ(probe->health().diskSpaceUsedByAttachmentsInBytes(), 21300);
}

} // namespace
