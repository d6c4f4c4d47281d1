#include "CpuUseInfoMonitor.h"
#include "impl/UseInfoWorker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using system_info_kit_impl::UseInfoWorker;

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

// The figures themselves are the sampler's, tested on fixture readings; here only the thread and the
// monitors' sharing of it are, with samples a few milliseconds apart.
class CpuUseInfoMonitorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { UseInfoWorker::setSamplePeriod(std::chrono::milliseconds(5)); }
    static void TearDownTestSuite() { UseInfoWorker::setSamplePeriod(std::chrono::seconds(1)); }
};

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
    ASSERT_TRUE(secondChanged.count() > 0 || waitForSamples(secondChanged, 1));
    first.reset();
    ASSERT_TRUE(waitForSamples(secondChanged, 2));
}

} // namespace
