/*
 * Runs CPU use monitors against the live system, where exact figures cannot be foretold, and
 * therefore checks null state, range and the arrival of changed signals, which waitForSamples()
 * counts while its waits run the event loop.
 */
#include "CpuUseInfoMonitor.h"
#include "FastSamplingTest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Waits for the given number of further samples; false when one does not come in time.
bool waitForSamples(QSignalSpy &changed, int samples)
{
    // Counted from the signals already recorded: with 3 seen and 2 asked for, the target is 5.
    const int target = changed.count() + samples;
    while (changed.count() < target) {
        if (!changed.wait(SampleWaitMillis))
            return false;
    }
    return true;
}

class CpuUseInfoMonitorTest : public FastSamplingTest {};

TEST_F(CpuUseInfoMonitorTest, NewMonitorIsNullUntilItsFirstSample)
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

TEST_F(CpuUseInfoMonitorTest, MonitorsShareTheWorkerAndOneLeftKeepsItRunning)
{
    std::unique_ptr<CpuUseInfoMonitor> first(CpuUseInfoMonitor::create());
    std::unique_ptr<CpuUseInfoMonitor> second(CpuUseInfoMonitor::create());
    QSignalSpy firstChanged(first.get(), &CpuUseInfoMonitor::changed);
    QSignalSpy secondChanged(second.get(), &CpuUseInfoMonitor::changed);
    ASSERT_TRUE(waitForSamples(firstChanged, 1));
    // The second monitor's signal may have come during the first wait already.
    ASSERT_TRUE(secondChanged.count() > 0 || waitForSamples(secondChanged, 1));
    first.reset();
    // Two samples, because one alone could have been measured before the first monitor went.
    ASSERT_TRUE(waitForSamples(secondChanged, 2));
}

} // namespace
