#include "CpuUseInfoMonitor.h"

#include "LogCapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <time.h>
#include <unistd.h>

namespace {

constexpr int SampleWaitMillis = 10000;

// Waits for the given number of further samples; false when one does not come in time.
bool waitForSamples(QSignalSpy &changed, int samples)
{
    const int target = changed.count() + samples;
    while (changed.count() < target) {
        if (!changed.wait(SampleWaitMillis))
            return false;
    }
    return true;
}

TEST(CpuUseInfoMonitorTest, NewMonitorIsNullUntilItsFirstSample)
{
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create());
    EXPECT_TRUE(monitor->cpuUseInfo().isNull());
    QSignalSpy changed(monitor.get(), &CpuUseInfoMonitor::changed);
    ASSERT_TRUE(waitForSamples(changed, 1));
    const CpuUseInfo info = monitor->cpuUseInfo();
    EXPECT_FALSE(info.isNull());
    EXPECT_GE(info.totalUsePercent(), 0.0);
    EXPECT_LE(info.totalUsePercent(), 100.0);
}

qint64 processCpuNanos()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

TEST(CpuUseInfoMonitorTest, SpinningThreadShowsAsProcessUse)
{
    LogCapture log;
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create());
    // The process's own processor time and the wall time at each sample's arrival, to set the
    // monitor's figure against: the machine is shared, so the spinner may get less than a core.
    QList<std::pair<qint64, qint64>> arrivals;
    QElapsedTimer wall;
    wall.start();
    QObject::connect(monitor.get(), &CpuUseInfoMonitor::changed,
                     [&] { arrivals.append({processCpuNanos(), wall.nsecsElapsed()}); });
    QSignalSpy changed(monitor.get(), &CpuUseInfoMonitor::changed);
    std::atomic<bool> spinning{true};
    std::thread spinner([&spinning] {
        while (spinning.load(std::memory_order_relaxed)) {
        }
    });
    // The first sample averages since start; the later ones cover about a second of spinning each.
    const bool sampled = waitForSamples(changed, 3);
    spinning = false;
    spinner.join();
    ASSERT_TRUE(sampled);

    const CpuUseInfo info = monitor->cpuUseInfo();
    const qint64 cpuNanos = arrivals.at(2).first - arrivals.at(1).first;
    const qint64 wallNanos = arrivals.at(2).second - arrivals.at(1).second;
    const double expected = 100.0 * double(cpuNanos) / (double(wallNanos) * double(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_GT(info.processUsePercent(), expected / 2) << info.processUsePercent() << " vs " << expected;
    EXPECT_LT(info.processUsePercent(), expected * 2) << info.processUsePercent() << " vs " << expected;
    EXPECT_GE(info.totalUsePercent(), info.processUsePercent() - 5.0);
    EXPECT_LE(info.totalUsePercent(), 100.5);
    EXPECT_GE(info.mainThreadUsePercent(), 0.0);
    EXPECT_LT(info.mainThreadUsePercent(), 50.0) << "the main thread only waited while the other one spun";
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

TEST(CpuUseInfoMonitorTest, MonitorsShareTheWorkerAndOneLeftKeepsItRunning)
{
    std::unique_ptr<CpuUseInfoMonitor> first(CpuUseInfoMonitor::create());
    std::unique_ptr<CpuUseInfoMonitor> second(CpuUseInfoMonitor::create());
    QSignalSpy firstChanged(first.get(), &CpuUseInfoMonitor::changed);
    QSignalSpy secondChanged(second.get(), &CpuUseInfoMonitor::changed);
    ASSERT_TRUE(waitForSamples(firstChanged, 1));
    ASSERT_TRUE(secondChanged.count() > 0 || waitForSamples(secondChanged, 1));
    first.reset();
    ASSERT_TRUE(waitForSamples(secondChanged, 2));
}

} // namespace
