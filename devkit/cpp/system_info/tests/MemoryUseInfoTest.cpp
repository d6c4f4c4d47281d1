#include "MemoryUseInfo.h"

#include "LogCapture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(MemoryUseInfoTest, TotalExceedsAvailableWhichIsPositive)
{
    LogCapture log;
    const MemoryUseInfo info = MemoryUseInfo::current();
    ASSERT_FALSE(info.isNull());
    EXPECT_GT(info.totalPhysicalBytes(), info.availablePhysicalBytes());
    EXPECT_GT(info.availablePhysicalBytes(), 0u);
    EXPECT_GT(info.workingSetBytes(), 0u);
    EXPECT_LT(info.workingSetBytes(), info.totalPhysicalBytes());
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

TEST(MemoryUseInfoTest, ResidentSizeGrowsAfterTouching100Megabytes)
{
    constexpr size_t Size = 100 * 1024 * 1024;
    const MemoryUseInfo before = MemoryUseInfo::current();
    std::unique_ptr<char[]> block(new char[Size]);
    std::memset(block.get(), 0x5a, Size);
    const MemoryUseInfo after = MemoryUseInfo::current();
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    EXPECT_GE(after.workingSetBytes(), before.workingSetBytes() + Size * 9 / 10);
    EXPECT_EQ(block[Size - 1], 0x5a);
}

TEST(MemoryUseInfoTest, MeasuresFromAnyThread)
{
    MemoryUseInfo measured;
    std::unique_ptr<QThread> thread(QThread::create([&measured] { measured = MemoryUseInfo::current(); }));
    thread->start();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_FALSE(measured.isNull());
}

} // namespace
