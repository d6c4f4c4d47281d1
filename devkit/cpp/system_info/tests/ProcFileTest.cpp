#include "impl/ProcFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using system_info_kit_impl::ProcFile;

namespace {

struct ProcessTicksCase
{
    const char *name;
    const char *stat;
    qint64 expectedTicks;
};

class ProcFileProcessTicksTest : public testing::TestWithParam<ProcessTicksCase>
{
};

TEST_P(ProcFileProcessTicksTest, AddsUserAndSystemTimeAfterTheCommandName)
{
    EXPECT_EQ(ProcFile::processTicks(GetParam().stat), GetParam().expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProcFileProcessTicksTest,
    testing::Values(
        ProcessTicksCase{"PlainName", "1234 (torvex) S 1 1234 1234 0 -1 4194560 100 0 0 0 250 75 0 0 20 0 1 0 9\n", 325},
        ProcessTicksCase{"NameWithSpacesAndParentheses", "42 (a b) (c)) R 1 2 3 0 -1 0 0 0 0 0 7 5 0 0 20 0 1 0 9",
                         12},
        ProcessTicksCase{"NoClosingParenthesis", "42 (abc R 1 2 3 0 -1 0 0 0 0 0 7 5", -1},
        ProcessTicksCase{"TooFewFieldsAfterTheName", "42 (x) S 1 2 3 0 -1 0 0 0 0 0 7", -1},
        ProcessTicksCase{"UserTimeNotANumber", "42 (x) S 1 2 3 0 -1 0 0 0 0 0 seven 5 0", -1},
        ProcessTicksCase{"Empty", "", -1}),
    [](const testing::TestParamInfo<ProcessTicksCase> &info) { return std::string(info.param.name); });

struct SystemTicksCase
{
    const char *name;
    const char *stat;
    bool ok;
    qint64 expectedIdleTicks;
    qint64 expectedAllTicks;
};

class ProcFileSystemTicksTest : public testing::TestWithParam<SystemTicksCase>
{
};

TEST_P(ProcFileSystemTicksTest, ReadsTheFirstLineWithoutTheGuestTimes)
{
    const SystemTicksCase &row = GetParam();
    qint64 idleTicks = -7;
    qint64 allTicks = -7;
    ASSERT_EQ(ProcFile::systemTicks(row.stat, &idleTicks, &allTicks), row.ok);
    if (row.ok) {
        EXPECT_EQ(idleTicks, row.expectedIdleTicks);
        EXPECT_EQ(allTicks, row.expectedAllTicks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProcFileSystemTicksTest,
    testing::Values(
        // The guest times are already counted in user and nice.
        SystemTicksCase{"WithGuestFields", "cpu  100 20 30 400 50 6 7 8 90 10\ncpu0 50 10 15 200 25 3 3 4 45 5\n",
                        true, 450, 621},
        SystemTicksCase{"WithoutGuestFields", "cpu 1 2 3 4 5 6 7 8\n", true, 9, 36},
        SystemTicksCase{"OnlyTheFirstLineCounts", "cpu 1 2 3 4 5 6 7 8\ncpu 100 100 100 100 100 100 100 100\n",
                        true, 9, 36},
        SystemTicksCase{"FirstLineIsNoTotal", "intr 1 2 3 4 5 6 7 8 9\ncpu 1 2 3 4 5 6 7 8\n", false, 0, 0},
        SystemTicksCase{"TooFewFields", "cpu 1 2 3 4 5 6 7\n", false, 0, 0},
        SystemTicksCase{"FieldNotANumber", "cpu 1 2 x 4 5 6 7 8\n", false, 0, 0},
        SystemTicksCase{"Empty", "", false, 0, 0}),
    [](const testing::TestParamInfo<SystemTicksCase> &info) { return std::string(info.param.name); });

struct MemInfoCase
{
    const char *name;
    const char *memInfo;
    const char *key;
    qint64 expectedBytes;
};

class ProcFileMemInfoTest : public testing::TestWithParam<MemInfoCase>
{
};

TEST_P(ProcFileMemInfoTest, GivesTheKilobyteFigureInBytes)
{
    EXPECT_EQ(ProcFile::memInfoBytes(GetParam().memInfo, GetParam().key), GetParam().expectedBytes);
}

constexpr const char *sampleMemInfo = "MemTotal:       16303428 kB\n"
                                      "MemFree:         1203400 kB\n"
                                      "MemAvailable:    9120000 kB\n"
                                      "HugePages_Total:       0\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, ProcFileMemInfoTest,
    testing::Values(MemInfoCase{"FirstLine", sampleMemInfo, "MemTotal", 16303428LL * 1024},
                    MemInfoCase{"LaterLine", sampleMemInfo, "MemAvailable", 9120000LL * 1024},
                    MemInfoCase{"MissingLine", sampleMemInfo, "SwapTotal", -1},
                    MemInfoCase{"KeyIsOnlyAPrefixOfALine", "MemTotalX: 5 kB\n", "MemTotal", -1},
                    MemInfoCase{"LineWithoutUnit", sampleMemInfo, "HugePages_Total", -1},
                    MemInfoCase{"NegativeFigure", "MemTotal: -5 kB\n", "MemTotal", -1},
                    MemInfoCase{"Empty", "", "MemTotal", -1}),
    [](const testing::TestParamInfo<MemInfoCase> &info) { return std::string(info.param.name); });

TEST(ProcFileReadTest, MissingFileIsNullAndEmptyFileIsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(ProcFile::read(dir.filePath(QStringLiteral("missing"))).isNull());
    QFile empty(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QByteArray text = ProcFile::read(dir.filePath(QStringLiteral("empty")));
    EXPECT_FALSE(text.isNull());
    EXPECT_TRUE(text.isEmpty());
}

TEST(ProcFileReadTest, ThisMachinesFilesParse)
{
    qint64 idleTicks = 0;
    qint64 allTicks = 0;
    EXPECT_TRUE(ProcFile::systemTicks(ProcFile::read(QStringLiteral("/proc/stat")), &idleTicks, &allTicks));
    EXPECT_GT(allTicks, idleTicks);
    EXPECT_GE(ProcFile::processTicks(ProcFile::read(QStringLiteral("/proc/self/stat"))), 0);
    EXPECT_GT(ProcFile::memInfoBytes(ProcFile::read(QStringLiteral("/proc/meminfo")), "MemTotal"), 0);
}

} // namespace
