/*
 * Feeds CpuUseSampler readings from temporary /proc trees and checks the percentages it derives
 * from the tick counts. A Reading holds the file texts, ProcTree writes them to disk, and next()
 * is called once per tree, so the order of the calls decides which reading the other is set
 * against. A failing reading must give a null result and a critical message. The last test reads
 * the real /proc, where only ranges can be checked.
 */
#include "impl/CpuUseSampler.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using system_info_kit_impl::CpuUseSampler;

// One reading of the processor times: the texts of the three files, null for a file that is missing.
struct Reading
{
    const char *systemStat;
    const char *processStat;
    const char *threadStat;
};

// A /proc tree holding one reading.
class ProcTree
{
public:
    explicit ProcTree(const Reading &reading)
    {
        // On Linux the main thread's id equals the process id, so this is the main thread's
        // directory. Making it also creates "self", without which the process's stat file could
        // not be opened for writing.
        const QString threadDir = "self/task/" + QString::number(qint64(getpid()));
        QDir(m_dir.path()).mkpath(threadDir);
        write("stat", reading.systemStat);
        write("self/stat", reading.processStat);
        write(threadDir + "/stat", reading.threadStat);
    }

    QString root() const { return m_dir.path(); }

private:
    void write(const QString &path, const char *text)
    {
        // No file is created for a null text, which is how a case makes a reading fail.
        if (!text)
            return;
        QFile file(m_dir.filePath(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir m_dir;
};

// The process has 60 + 40 = 100 ticks and its main thread 20 + 5 = 25. The command name holds
// spaces and parentheses, so a parser that stopped at the first closing one would take the wrong
// fields.
constexpr Reading Start{"cpu  100 0 100 700 100 0 0 0\n",
                        "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 60 40 0 0 20 0 9 0 5\n",
                        "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 20 5 0 0 20 0 9 0 5\n"};

// The figures come out of divisions, so they are compared to within a few units in the last place.
void expectFigures(const CpuUseInfo &info, double totalUse, double processUse, double mainThreadUse)
{
    EXPECT_DOUBLE_EQ(info.totalUsePercent(), totalUse);
    EXPECT_DOUBLE_EQ(info.processUsePercent(), processUse);
    EXPECT_DOUBLE_EQ(info.mainThreadUsePercent(), mainThreadUse);
}

struct SamplerCase
{
    const char *name;
    Reading second;
    bool isNull;
    double totalUse;
    double processUse;
    double mainThreadUse;
    const char *critical;
};

class CpuUseSamplerTest : public testing::TestWithParam<SamplerCase>
{
};

TEST_P(CpuUseSamplerTest, SetsTheSecondReadingAgainstTheFirst)
{
    const SamplerCase &row = GetParam();
    CpuUseSampler sampler;
    const ProcTree first(Start);
    const ProcTree second(row.second);
    ASSERT_FALSE(sampler.next(first.root()).isNull());

    LogCapture log;
    const CpuUseInfo info = sampler.next(second.root());
    EXPECT_EQ(info.isNull(), row.isNull);
    // Null results are checked too: their three figures must read as 0.
    expectFigures(info, row.totalUse, row.processUse, row.mainThreadUse);
    if (row.critical)
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{row.critical});
    else
        EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

// Between the readings: 1000 ticks of all processors, 600 of them idle (guest time is part of user time
// and not added again); the process ran 200 ticks, its main thread 50 of those.
constexpr Reading Later{"cpu  300 0 300 1200 200 0 0 0 50 50\n",
                        "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 180 120 0 0 20 0 9 0 5\n",
                        "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 60 15 0 0 20 0 9 0 5\n"};

// Process use is a share of all ticks, main thread use a share of the process's: 200 / 1000 is 20
// % and 50 / 200 is 25 %. Shares above the whole are cut to 100: the thread's 235 - 25 = 210 ticks
// against the process's 200, and the process's 1200 - 100 = 1100 against the system's 1000. In the
// latter case the thread's share is still taken of the uncut 1100.
INSTANTIATE_TEST_SUITE_P(Cases, CpuUseSamplerTest,
    testing::Values(
        SamplerCase{"Use", Later, false, 40, 20, 25, nullptr},
        SamplerCase{"NothingElapsed", Start, false, 0, 0, 0, nullptr},
        SamplerCase{"ProcessIdle", {Later.systemStat, Start.processStat, Start.threadStat}, false, 40, 0, 0, nullptr},
        // The thread's file, read after the process's, already counts ticks the process's did not.
        SamplerCase{"ThreadCountedMoreThanTheProcess", {Later.systemStat, Later.processStat,
                    "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 200 35 0 0 20 0 9 0 5\n"}, false, 40, 20, 100,
                    nullptr},
        SamplerCase{"ProcessCountedMoreThanTheSystem", {Later.systemStat,
                    "4242 (torvex (x) y) S 1 4242 4242 0 -1 0 0 0 0 0 900 300 0 0 20 0 9 0 5\n", Later.threadStat}, false,
                    40, 100, 50.0 / 1100 * 100, nullptr},
        SamplerCase{"SystemStatMissing", {nullptr, Later.processStat, Later.threadStat}, true, 0, 0, 0,
                    "Error on GetSystemTimes call"},
        SamplerCase{"ProcessStatDamaged", {Later.systemStat, "4242 (torvex", Later.threadStat}, true, 0, 0, 0,
                    "Error on GetProcessTimes call"},
        SamplerCase{"ThreadStatMissing", {Later.systemStat, Later.processStat, nullptr}, true, 0, 0, 0,
                    "Error on GetThreadTimes call"}),
    rowName<SamplerCase>);

TEST(CpuUseSamplerFirstReadingTest, AveragesSinceStart)
{
    CpuUseSampler sampler;
    const ProcTree tree(Start);
    // 1000 ticks in all, 800 idle; the process 100 of them, its main thread 25.
    const CpuUseInfo info = sampler.next(tree.root());
    ASSERT_FALSE(info.isNull());
    expectFigures(info, 20, 10, 25);
}

TEST(CpuUseSamplerFirstReadingTest, AFailedReadingKeepsThePreviousOne)
{
    CpuUseSampler sampler;
    const ProcTree start(Start);
    const ProcTree broken({nullptr, nullptr, nullptr});
    const ProcTree later(Later);
    ASSERT_FALSE(sampler.next(start.root()).isNull());
    {
        LogCapture log;
        EXPECT_TRUE(sampler.next(broken.root()).isNull());
    }
    // The difference is still taken from Start. Had the failed reading cleared it, Later alone
    // would give 600 / 2000 = 30 % and 300 / 2000 = 15 % instead of 40 and 20.
    expectFigures(sampler.next(later.root()), 40, 20, 25);
}

TEST(CpuUseSamplerFirstReadingTest, TheSystemTreeGivesFiguresInRange)
{
    LogCapture log;
    CpuUseSampler sampler;
    // The first pass covers the averages since start, the second the difference of two readings so
    // close that few ticks or none lie between them.
    for (int reading = 0; reading < 2; ++reading) {
        const CpuUseInfo info = sampler.next("/proc");
        ASSERT_FALSE(info.isNull());
        EXPECT_GE(info.totalUsePercent(), 0.0);
        EXPECT_LE(info.totalUsePercent(), 100.0);
        EXPECT_GE(info.processUsePercent(), 0.0);
        EXPECT_LE(info.processUsePercent(), 100.0);
        EXPECT_GE(info.mainThreadUsePercent(), 0.0);
        EXPECT_LE(info.mainThreadUsePercent(), 100.0);
    }
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

} // namespace
