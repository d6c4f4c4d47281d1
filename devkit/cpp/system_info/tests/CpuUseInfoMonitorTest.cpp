#include "CpuUseInfoMonitor.h"

#include "LogCapture.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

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

TEST(CpuUseInfoMonitorTest, SpinningThreadShowsAsProcessUse)
{
    LogCapture log;
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create());
    QSignalSpy changed(monitor.get(), &CpuUseInfoMonitor::changed);
    std::atomic<bool> spinning{true};
    std::thread spinner([&spinning] {
        while (spinning.load(std::memory_order_relaxed)) {
        }
    });
    // The first sample averages since start; the third covers a second of spinning only.
    const bool sampled = waitForSamples(changed, 3);
    spinning = false;
    spinner.join();
    ASSERT_TRUE(sampled);

    const CpuUseInfo info = monitor->cpuUseInfo();
    const double oneCore = 100.0 / QThread::idealThreadCount();
    // Loose bounds: the machine is shared, but a spinning core must show.
    EXPECT_GT(info.processUsePercent(), 0.3 * oneCore) << info.processUsePercent();
    EXPECT_LE(info.processUsePercent(), 100.5);
    EXPECT_GE(info.totalUsePercent(), info.processUsePercent() - 5.0);
    EXPECT_LE(info.totalUsePercent(), 100.5);
    EXPECT_GE(info.mainThreadUsePercent(), 0.0);
    EXPECT_LT(info.mainThreadUsePercent(), 50.0) << "the main thread only waited";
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
