#include "MemoryUseInfo.h"

#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include <unistd.h>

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

struct ProcFilesCase
{
    const char *name;
    const char *memInfo;
    const char *statm;
    MemoryUseInfo expected;
    const char *logLine;
};

class MemoryUseInfoProcFilesTest : public testing::TestWithParam<ProcFilesCase>
{
};

TEST_P(MemoryUseInfoProcFilesTest, ReadsMeminfoAndTheResidentPages)
{
    const ProcFilesCase &row = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("self")));
    for (const auto &[name, text] : {std::pair{"meminfo", row.memInfo}, std::pair{"self/statm", row.statm}}) {
        QFile file(root.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    LogCapture log;
    EXPECT_EQ(MemoryUseInfo::fromProcFiles(root.path()), row.expected);
    EXPECT_EQ(log.texts(), *row.logLine ? QStringList{QString::fromLatin1(row.logLine)} : QStringList{});
}

const quint64 pageBytes = quint64(sysconf(_SC_PAGESIZE));

INSTANTIATE_TEST_SUITE_P(
    Rows, MemoryUseInfoProcFilesTest,
    testing::Values(
        ProcFilesCase{"Complete", "MemTotal: 1000 kB\nMemFree: 10 kB\nMemAvailable: 400 kB\n", "900 25 5 1 0 80 0\n",
                      MemoryUseInfo(1000 * 1024, 400 * 1024, 25 * pageBytes), ""},
        ProcFilesCase{"NoAvailableLine", "MemTotal: 1000 kB\nMemFree: 10 kB\n", "900 25 5 1 0 80 0\n",
                      MemoryUseInfo(), "Error on GlobalMemoryStatusEx call"},
        ProcFilesCase{"StatmWithoutResidentSet", "MemTotal: 1000 kB\nMemAvailable: 400 kB\n", "900\n",
                      MemoryUseInfo(), "Error on GetProcessMemoryInfo call"}),
    [](const testing::TestParamInfo<ProcFilesCase> &info) { return std::string(info.param.name); });

} // namespace
