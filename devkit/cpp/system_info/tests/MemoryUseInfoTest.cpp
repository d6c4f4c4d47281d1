/*
 * Checks MemoryUseInfo in two ways. Fixture trees with a meminfo and a statm file give exact
 * figures, or the critical message of the file that failed. The running system gives only
 * relations: which figure exceeds which, growth after memory is touched, and a usable result on a
 * thread other than the main one.
 */
#include "MemoryUseInfo.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

struct ProcTreeCase
{
    const char *name;
    const char *memInfo; // null: the file is missing
    const char *statm;
    quint64 totalBytes;
    quint64 availableBytes;
    quint64 residentPages;
    const char *critical; // null: the figures are read
};

class MemoryUseInfoProcTreeTest : public testing::TestWithParam<ProcTreeCase>
{
};

TEST_P(MemoryUseInfoProcTreeTest, ReadsMemInfoAndStatm)
{
    const ProcTreeCase &row = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("self"));
    // A null text leaves its file out: the QFile is named but not opened, so nothing is created.
    for (const auto &[path, text] : {std::pair{"meminfo", row.memInfo}, std::pair{"self/statm", row.statm}}) {
        QFile file(root.filePath(path));
        if (text) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == qint64(strlen(text)));
        }
    }

    LogCapture log;
    const MemoryUseInfo info = MemoryUseInfo::fromProcTree(root.path());
    // A failing case expects one message and a null result, so the zeros in its row are not
    // compared.
    if (row.critical) {
        EXPECT_TRUE(info.isNull());
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{row.critical});
        return;
    }
    // statm counts pages, so the expected size depends on the machine: 1234 pages of 4096 bytes
    // are 5054464 bytes.
    EXPECT_EQ(info, MemoryUseInfo(row.totalBytes, row.availableBytes, row.residentPages * quint64(sysconf(_SC_PAGESIZE))));
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

// MemFree differs from MemAvailable, so a figure taken from the wrong line would show.
constexpr const char *MemInfo = "MemTotal:       16384 kB\nMemFree:         1000 kB\nMemAvailable:    8192 kB\n";

INSTANTIATE_TEST_SUITE_P(Cases, MemoryUseInfoProcTreeTest,
    testing::Values(
        ProcTreeCase{"Read", MemInfo, "5000 1234 300 10 0 800 0\n", 16384 * 1024, 8192 * 1024, 1234, nullptr},
        ProcTreeCase{"NoAvailableLine", "MemTotal:       16384 kB\n", "5000 1234\n", 0, 0, 0,
                     "Error on GlobalMemoryStatusEx call"},
        ProcTreeCase{"NoMemInfo", nullptr, "5000 1234\n", 0, 0, 0, "Error on GlobalMemoryStatusEx call"},
        ProcTreeCase{"DamagedStatm", MemInfo, "5000\n", 0, 0, 0, "Error on GetProcessMemoryInfo call"},
        ProcTreeCase{"NoStatm", MemInfo, nullptr, 0, 0, 0, "Error on GetProcessMemoryInfo call"}),
    rowName<ProcTreeCase>);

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
    // Fresh memory becomes resident only once it is touched, so allocating alone would not raise
    // the figure enough.
    std::memset(block.get(), 0x5a, Size);
    const MemoryUseInfo after = MemoryUseInfo::current();
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // A tenth is allowed for other changes of the resident set in between: of 104857600 bytes at
    // least 94371840 must show.
    EXPECT_GE(after.workingSetBytes(), before.workingSetBytes() + Size * 9 / 10);
    EXPECT_EQ(block[Size - 1], 0x5a);
}

TEST(MemoryUseInfoTest, MeasuresFromAnyThread)
{
    MemoryUseInfo measured;
    std::unique_ptr<QThread> thread(QThread::create([&measured] { measured = MemoryUseInfo::current(); }));
    thread->start();
    // Waiting for the thread's end also makes its write to the result visible here before it is
    // read.
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_FALSE(measured.isNull());
}

} // namespace
