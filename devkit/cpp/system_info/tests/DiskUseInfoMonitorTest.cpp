/*
 * Drives disk use monitors over real files and watches the workers behind them. workersFor()
 * searches the application object's children by name and path, as DiskUseInfoWorker::forPath()
 * does, so a worker that has retired by clearing its name no longer counts. Samples and deletions
 * take effect while the event loop runs, so the tests wait on signal spies before they check the
 * outcome.
 */
#include "DiskUseInfoMonitor.h"
#include "impl/DiskUseInfoWorker.h"
#include "FastSamplingTest.h"

#include "LogCapture.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using system_info_kit_impl::DiskUseInfoWorker;

QList<DiskUseInfoWorker *> workersFor(const QString &path)
{
    QList<DiskUseInfoWorker *> workers;
    for (QObject *child : QCoreApplication::instance()->children()) {
        auto *const worker = qobject_cast<DiskUseInfoWorker *>(child);
        if (worker && worker->objectName() == "DiskUseInfoWorker" && worker->path() == path)
            workers.append(worker);
    }
    return workers;
}

// Waits until the monitor holds a sample for which the condition holds.
template<typename Condition>
bool waitForSample(DiskUseInfoMonitor &monitor, Condition condition)
{
    // The held sample is checked before waiting, so one that already fits needs no further signal;
    // after that each signal leads to a new check.
    QSignalSpy changed(&monitor, &DiskUseInfoMonitor::changed);
    while (!condition(monitor.diskUseInfo())) {
        if (!changed.wait(SampleWaitMillis))
            return false;
    }
    return true;
}

// Samples come a few milliseconds apart, so that a change on disk shows at once.
class DiskUseInfoMonitorTest : public FastSamplingTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(DiskUseInfoMonitorTest, DirectoryUseIsTheSumOfItsRegularFilesWithoutLinkedOnes)
{
    // Lies outside the measured tree, so that its large file can be reached only through the
    // links.
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("tree/a/b"));
    ASSERT_TRUE(writeFile(path("tree/one"), QByteArray(1000, 'd')));
    ASSERT_TRUE(writeFile(path("tree/a/two"), QByteArray(20000, 'd')));
    ASSERT_TRUE(writeFile(path("tree/a/b/three"), QByteArray(300, 'd')));
    ASSERT_TRUE(writeFile(path("tree/a/.hidden"), QByteArray(4, 'd')));
    ASSERT_TRUE(writeFile(outside.filePath("large"), QByteArray(5'000'000, 'd')));
    ASSERT_TRUE(QFile::link(outside.filePath("large"), path("tree/a/link-to-large")));
    ASSERT_TRUE(QFile::link(outside.path(), path("tree/link-to-directory")));

    std::unique_ptr<DiskUseInfoMonitor> monitor(DiskUseInfoMonitor::create(path("tree")));
    EXPECT_TRUE(monitor->diskUseInfo().isNull());
    ASSERT_TRUE(waitForSample(*monitor, [](const DiskUseInfo &info) { return !info.isNull(); }));
    const DiskUseInfo info = monitor->diskUseInfo();
    // 1000 + 20000 + 300 + 4 = 21304: the hidden file counts, the 5,000,000 bytes behind the links
    // do not.
    EXPECT_EQ(info.usedBytes(), 21304);
    EXPECT_EQ(info.path(), QDir::toNativeSeparators(path("tree")));
    EXPECT_GT(info.totalBytes(), 0);
    EXPECT_GE(info.totalBytes(), info.freeBytes());
    EXPECT_GT(info.freeBytes(), 0);
}

TEST_F(DiskUseInfoMonitorTest, FileUseIsItsSizeAndFollowsChanges)
{
    ASSERT_TRUE(writeFile(path("file"), QByteArray(777, 'd')));
    std::unique_ptr<DiskUseInfoMonitor> monitor(DiskUseInfoMonitor::create(path("file")));
    ASSERT_TRUE(waitForSample(*monitor, [](const DiskUseInfo &info) { return info.usedBytes() == 777; }));
    ASSERT_TRUE(writeFile(path("file"), QByteArray(12345, 'd')));
    // The file may be measured while still empty or half written, so the wait is for the final
    // size and not just for the next sample.
    ASSERT_TRUE(waitForSample(*monitor, [](const DiskUseInfo &info) { return info.usedBytes() == 12345; }));
}

TEST_F(DiskUseInfoMonitorTest, MissingPathIsNullUntilItAppears)
{
    LogCapture log;
    std::unique_ptr<DiskUseInfoMonitor> monitor(DiskUseInfoMonitor::create(path("later")));
    QSignalSpy changed(monitor.get(), &DiskUseInfoMonitor::changed);
    // A missing path is sampled too: the worker emits a null figure, so the signal comes while the
    // value stays null.
    ASSERT_TRUE(changed.wait(SampleWaitMillis));
    EXPECT_TRUE(monitor->diskUseInfo().isNull());
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("later"));
    ASSERT_TRUE(writeFile(path("later/x"), QByteArray(10, 'd')));
    ASSERT_TRUE(waitForSample(*monitor, [](const DiskUseInfo &info) { return !info.isNull(); }));
    EXPECT_EQ(monitor->diskUseInfo().usedBytes(), 10);
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

TEST_F(DiskUseInfoMonitorTest, MonitorsOfOnePathShareOneWorkerUntilTheLastGoes)
{
    ASSERT_TRUE(writeFile(path("file"), QByteArray(1, 'd')));
    // Workers are found here by the path with native separators, so the lookup needs the same
    // form.
    const QString native = QDir::toNativeSeparators(path("file"));
    std::unique_ptr<DiskUseInfoMonitor> first(DiskUseInfoMonitor::create(path("file")));
    std::unique_ptr<DiskUseInfoMonitor> second(DiskUseInfoMonitor::create(path("file")));
    ASSERT_EQ(workersFor(native).size(), 1);
    QPointer<DiskUseInfoWorker> worker = workersFor(native).first();

    first.reset();
    QSignalSpy secondChanged(second.get(), &DiskUseInfoMonitor::changed);
    ASSERT_TRUE(secondChanged.wait(SampleWaitMillis));
    // The first signal may stem from a sample taken before the other monitor was destroyed; the
    // second shows that the worker goes on.
    ASSERT_TRUE(secondChanged.wait(SampleWaitMillis));
    EXPECT_FALSE(worker.isNull());
    EXPECT_TRUE(worker->isRunning());

    QSignalSpy workerDestroyed(worker.data(), &QObject::destroyed);
    second.reset();
    // With no listener left the worker stops, clears its name and calls deleteLater(), which takes
    // effect in the event loop that this wait runs.
    ASSERT_TRUE(workerDestroyed.wait(SampleWaitMillis));
    EXPECT_TRUE(workersFor(native).isEmpty());
}

TEST_F(DiskUseInfoMonitorTest, MonitorCreatedWhileTheIdleWorkerAwaitsDeletionGetsAFreshOne)
{
    ASSERT_TRUE(writeFile(path("file"), QByteArray(3, 'd')));
    std::unique_ptr<DiskUseInfoMonitor> first(DiskUseInfoMonitor::create(path("file")));
    QPointer<DiskUseInfoWorker> retiring = workersFor(first->path()).first();
    QSignalSpy stopped(retiring.data(), &QThread::finished);
    QSignalSpy retired(retiring.data(), &QObject::destroyed);
    first.reset();
    // The running-state update stops the worker and hands it to a deletion that has not run yet.
    ASSERT_TRUE(stopped.wait(SampleWaitMillis));
    std::unique_ptr<DiskUseInfoMonitor> second(DiskUseInfoMonitor::create(path("file")));
    // Stopped but perhaps not yet deleted, the old worker has lost its name and so cannot be found
    // and handed out again.
    EXPECT_FALSE(workersFor(second->path()).contains(retiring.data()));
    ASSERT_TRUE(retired.count() == 1 || retired.wait(SampleWaitMillis));
    // Only a running worker can deliver this size, so the second monitor was not left with the
    // stopped one.
    ASSERT_TRUE(waitForSample(*second, [](const DiskUseInfo &info) { return info.usedBytes() == 3; }));
}

TEST_F(DiskUseInfoMonitorTest, DestroyingTheLastMonitorStopsALargeWalkQuickly)
{
    LogCapture log;
    // Taken before the monitor starts it, so that the test knows when the walk of the tree begins.
    QPointer<DiskUseInfoWorker> worker = DiskUseInfoWorker::forPath("/usr");
    // Getting the worker starts no thread, so both spies are in place before the monitor sets it
    // running.
    QSignalSpy started(worker.data(), &QThread::started);
    QSignalSpy workerDestroyed(worker.data(), &QObject::destroyed);
    std::unique_ptr<DiskUseInfoMonitor> monitor(DiskUseInfoMonitor::create("/usr"));
    ASSERT_TRUE(started.count() == 1 || started.wait(SampleWaitMillis));
    monitor.reset();
    // The deletion alone proves no speed, since stop() waits on without a bound once its 2000 ms
    // are over; the critical message it logs at that point is what the last check looks for.
    ASSERT_TRUE(workerDestroyed.wait(SampleWaitMillis));
    // A walk that ignored the request would outlast the stop's own bound, which logs: the tree holds
    // far more files than such a walk gets through in that time.
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty()) << log.texts(QtCriticalMsg).join('\n').toStdString();
}

} // namespace
