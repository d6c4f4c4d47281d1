/*
 * Checks that a MonitoredThread carries its object name and runs an event loop that serves queued
 * calls.
 */
#include "MonitoredThread.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(MonitoredThreadTest, IsNamedMonitoredThread)
{
    const MonitoredThread thread;
    EXPECT_EQ(thread.objectName(), QStringLiteral("MonitoredThread"));
}

TEST(MonitoredThreadTest, RunsAnEventLoopThatServesQueuedWork)
{
    MonitoredThread thread;
    thread.start();
    QObject worker;
    worker.moveToThread(&thread);

    QThread *ranOn = nullptr;
    // Created before the call that quits the loop is queued, so the finished signal cannot be
    // missed.
    QSignalSpy finished(&thread, &QThread::finished);
    QMetaObject::invokeMethod(&worker, [&] {
        ranOn = QThread::currentThread();
        QThread::currentThread()->quit();
    });
    ASSERT_TRUE(finished.wait(10000));
    thread.wait();
    EXPECT_EQ(ranOn, &thread);
}

} // namespace
