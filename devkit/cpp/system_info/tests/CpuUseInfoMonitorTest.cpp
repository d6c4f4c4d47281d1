#include "CpuUseInfoMonitor.h"
#include "impl/CpuUseInfoWorker.h"

#include "LogCapture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <unistd.h>

namespace {

using system_info_kit_impl::CpuUseInfoWorker;
using namespace std::chrono_literals;
using Ticks = CpuUseInfoWorker::Ticks;

constexpr int SampleWaitMillis = 10000;

// The text of a /proc/.../stat file whose user and system times are the given ticks.
QByteArray taskStat(qint64 userTicks, qint64 systemTicks)
{
    return "4242 (torvex (test) x) S 1 4242 4242 0 -1 4194560 100 0 0 0 " + QByteArray::number(userTicks) + ' '
           + QByteArray::number(systemTicks) + " 0 0 20 0 1 0 100 0 0\n";
}

// A copy of the files the worker reads, under a temporary root, sampled every few milliseconds.
class CpuUseInfoMonitorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(threadDir()));
        CpuUseInfoWorker::instance()->setProcRoot(m_root.path());
        CpuUseInfoWorker::instance()->setSamplePeriod(1h);
    }

    void TearDown() override
    {
        CpuUseInfoWorker::instance()->setProcRoot(QStringLiteral("/proc"));
        CpuUseInfoWorker::instance()->setSamplePeriod(1000ms);
    }

    QString threadDir() const
    {
        return QStringLiteral("self/task/") + QString::number(qint64(getpid()));
    }

    void write(const QString &name, const QByteArray &text)
    {
        QSaveFile file(m_root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.commit());
    }

    // Machine ticks (user, idle), the process's and the main thread's user plus system ticks.
    void writeTicks(qint64 userTicks, qint64 idleTicks, qint64 processTicks, qint64 threadTicks)
    {
        write(QStringLiteral("stat"), "cpu  " + QByteArray::number(userTicks) + " 0 0 " + QByteArray::number(idleTicks)
                                          + " 0 0 0 0 77 0\ncpu0 1 2 3 4 5 6 7 8 0 0\n");
        write(QStringLiteral("self/stat"), taskStat(processTicks - 1, 1));
        write(threadDir() + QStringLiteral("/stat"), taskStat(threadTicks, 0));
    }

    QTemporaryDir m_root;
};

// Records the figures of every sample the monitor gets.
class SampleRecorder
{
public:
    explicit SampleRecorder(CpuUseInfoMonitor &monitor)
    {
        QObject::connect(&monitor, &CpuUseInfoMonitor::changed, &monitor,
                         [this, &monitor] { m_samples.append(monitor.cpuUseInfo()); });
        m_changed = std::make_unique<QSignalSpy>(&monitor, &CpuUseInfoMonitor::changed);
    }

    // Asks for samples, one after the other, until one has the given figures.
    bool waitFor(const CpuUseInfo &expected)
    {
        QDeadlineTimer deadline(SampleWaitMillis);
        while (!m_samples.contains(expected)) {
            // Setting the period wakes the worker for one sample.
            CpuUseInfoWorker::instance()->setSamplePeriod(1h);
            if (deadline.hasExpired() || !m_changed->wait(int(qMax<qint64>(1, deadline.remainingTime()))))
                return false;
        }
        return true;
    }

private:
    QList<CpuUseInfo> m_samples;
    std::unique_ptr<QSignalSpy> m_changed;
};

TEST_F(CpuUseInfoMonitorTest, FirstSampleGivesTheAveragesSinceStart)
{
    writeTicks(200, 800, 50, 25);
    LogCapture log;
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create());
    EXPECT_TRUE(monitor->cpuUseInfo().isNull());
    SampleRecorder recorder(*monitor);
    // 200 of 1000 ticks busy; the process had 50 of them, its main thread 25 of the process's.
    ASSERT_TRUE(recorder.waitFor(CpuUseInfo((1 - 800.0 / 1000) * 100, 50.0 / 1000 * 100, 25.0 / 50 * 100)));
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

struct UseCase
{
    const char *name;
    Ticks previous;
    Ticks current;
    CpuUseInfo expected;
};

class CpuUseBetweenSamplesTest : public testing::TestWithParam<UseCase>
{
};

TEST_P(CpuUseBetweenSamplesTest, ComesFromTheTicksSinceThePreviousSample)
{
    EXPECT_EQ(CpuUseInfoWorker::useBetween(GetParam().previous, GetParam().current), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CpuUseBetweenSamplesTest,
    testing::Values(
        UseCase{"FirstSampleCountsFromZero", {}, {800, 1000, 50, 25},
                CpuUseInfo((1 - 800.0 / 1000) * 100, 50.0 / 1000 * 100, 25.0 / 50 * 100)},
        // 100 more ticks, 60 of them busy and all of those the process's; the main thread had 15 of the 60.
        UseCase{"LaterSample", {800, 1000, 50, 25}, {840, 1100, 110, 40},
                CpuUseInfo((1 - 40.0 / 100) * 100, 60.0 / 100 * 100, 15.0 / 60 * 100)},
        UseCase{"UnchangedMachineShowsNoUse", {800, 1000, 50, 25}, {800, 1000, 50, 25}, CpuUseInfo(0, 0, 0)},
        UseCase{"ProcessTimeWithoutMachineTimeShowsNoProcessUse", {800, 1000, 50, 25}, {800, 1000, 60, 30},
                CpuUseInfo(0, 0, 50)},
        UseCase{"IdleProcessGivesNoThreadShare", {800, 1000, 50, 25}, {850, 1100, 50, 25},
                CpuUseInfo((1 - 50.0 / 100) * 100, 0, 0)}),
    [](const testing::TestParamInfo<UseCase> &info) { return std::string(info.param.name); });

struct MissingFileCase
{
    const char *name;
    const char *fileToRemove;
    const char *logLine;
};

class CpuUseInfoMissingFileTest : public CpuUseInfoMonitorTest, public testing::WithParamInterface<MissingFileCase>
{
};

TEST_P(CpuUseInfoMissingFileTest, SampleIsNullWithOneLogLine)
{
    writeTicks(200, 800, 50, 25);
    const QString file = QString::fromLatin1(GetParam().fileToRemove).replace(QStringLiteral("<tid>"), threadDir());
    ASSERT_TRUE(QFile::remove(m_root.filePath(file)));
    LogCapture log;
    std::unique_ptr<CpuUseInfoMonitor> monitor(CpuUseInfoMonitor::create());
    SampleRecorder recorder(*monitor);
    ASSERT_TRUE(recorder.waitFor(CpuUseInfo()));
    monitor.reset();
    EXPECT_GT(log.count(), 0);
    for (const QString &text : log.texts(QtCriticalMsg))
        EXPECT_EQ(text, QString::fromLatin1(GetParam().logLine));
    EXPECT_EQ(log.count(), log.count(QtCriticalMsg));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CpuUseInfoMissingFileTest,
    testing::Values(MissingFileCase{"MachineStat", "stat", "Error on GetSystemTimes call"},
                    MissingFileCase{"ProcessStat", "self/stat", "Error on GetProcessTimes call"},
                    MissingFileCase{"MainThreadStat", "<tid>/stat", "Error on GetThreadTimes call"}),
    [](const testing::TestParamInfo<MissingFileCase> &info) { return std::string(info.param.name); });

TEST_F(CpuUseInfoMonitorTest, MonitorsShareTheWorkerAndOneLeftKeepsItRunning)
{
    writeTicks(200, 800, 50, 25);
    std::unique_ptr<CpuUseInfoMonitor> first(CpuUseInfoMonitor::create());
    std::unique_ptr<CpuUseInfoMonitor> second(CpuUseInfoMonitor::create());
    const CpuUseInfo firstFigures((1 - 800.0 / 1000) * 100, 50.0 / 1000 * 100, 25.0 / 50 * 100);
    SampleRecorder firstRecorder(*first);
    SampleRecorder secondRecorder(*second);
    ASSERT_TRUE(firstRecorder.waitFor(firstFigures));
    ASSERT_TRUE(secondRecorder.waitFor(firstFigures)) << "one worker gives both monitors the same sample";
    first.reset();
    // Nothing changed since: the worker still runs for the second monitor.
    ASSERT_TRUE(secondRecorder.waitFor(CpuUseInfo(0, 0, 0)));
}

} // namespace
