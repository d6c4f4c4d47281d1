#include "directory/PasswordVerifierThreadPool.h"

#include "LogCapture.h"
#include "ServerTestClock.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Holds every thread of the pool, so that what is queued meanwhile waits; released at the latest on destruction.
class PoolFixture : public testing::Test
{
protected:
    PoolFixture()
    {
        QThreadPool *const pool = PasswordVerifierThreadPool::instance();
        pool->waitForDone();
        m_threads = pool->maxThreadCount();
        for (int i = 0; i < m_threads; ++i)
            pool->start([this] { m_hold.acquire(); });
    }
    ~PoolFixture() override
    {
        release();
        PasswordVerifierThreadPool::instance()->waitForDone();
        QCoreApplication::processEvents();
    }

    void release()
    {
        m_hold.release(m_threads);
        m_threads = 0;
    }

    // A job of run() for the receiver that counts its work and its results.
    bool queue(QObject *receiver)
    {
        return PasswordVerifierThreadPool::run(
            "logins", receiver, [this] { return ++m_worksDone; }, [this](QObject *, int) { ++m_results; });
    }

    ServerTestClock m_clock;
    QSemaphore m_hold;
    int m_threads = 0;
    std::atomic<int> m_worksDone{0};
    int m_results = 0;
};

} // namespace

TEST_F(PoolFixture, TheJobPastTheBoundIsRefusedAndAFullPoolIsLoggedOnceASecond)
{
    m_clock.advance(PasswordVerifierThreadPool::FullLogIntervalMillis);
    QObject receiver;
    for (int i = 0; i < PasswordVerifierThreadPool::MaxQueuedJobs; ++i)
        ASSERT_TRUE(queue(&receiver)) << "job " << i;
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), PasswordVerifierThreadPool::MaxQueuedJobs);
    LogCapture log;

    EXPECT_FALSE(queue(&receiver));
    m_clock.advance(PasswordVerifierThreadPool::FullLogIntervalMillis - 1);
    EXPECT_FALSE(queue(&receiver));
    EXPECT_EQ(log.count(QtWarningMsg), 1);
    m_clock.advance(1);
    EXPECT_FALSE(queue(&receiver));
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList(2, QStringLiteral("Password pool full: 512 jobs wait; further password checks are refused "
                                            "until it drains.")));
    // The server's own work is not a peer's: it is not refused.
    std::atomic<bool> ownJobDone{false};
    PasswordVerifierThreadPool::startOwnJob("test data users", [&ownJobDone] { ownJobDone = true; });

    release();
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_worksDone.load(), PasswordVerifierThreadPool::MaxQueuedJobs);
    EXPECT_EQ(m_results, PasswordVerifierThreadPool::MaxQueuedJobs);
    EXPECT_TRUE(ownJobDone.load());
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
    EXPECT_TRUE(queue(&receiver));
}

TEST_F(PoolFixture, AJobWhoseReceiverHasGoneIsDroppedBeforeItsWork)
{
    auto gone = std::make_unique<QObject>();
    QObject staying;
    const qint64 startedBefore = PasswordVerifierThreadPool::startedJobCount();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(queue(gone.get()));
        ASSERT_TRUE(queue(&staying));
    }
    gone.reset();

    release();
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_worksDone.load(), 10);
    EXPECT_EQ(m_results, 10);
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - startedBefore, 10);
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
}

TEST_F(PoolFixture, AStopDropsWhatHasNotStartedAndSaysWhatItWasFor)
{
    QObject receiver;
    std::atomic<int> ownJobsDone{0};
    for (int i = 0; i < 600; ++i)
        PasswordVerifierThreadPool::startOwnJob("test data users", [&ownJobsDone] { ++ownJobsDone; });
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(queue(&receiver));
    LogCapture log;

    // The stop waits for the running jobs, the held threads: they are let go once it has dropped the queue.
    std::thread stopper([] { PasswordVerifierThreadPool::stop(); });
    while (PasswordVerifierThreadPool::queuedJobCount() != 0)
        QThread::yieldCurrentThread();
    release();
    stopper.join();
    QCoreApplication::processEvents();

    EXPECT_EQ(ownJobsDone.load(), 0);
    EXPECT_EQ(m_worksDone.load(), 0);
    EXPECT_EQ(m_results, 0);
    EXPECT_EQ(log.texts(QtInfoMsg),
              QStringList{QStringLiteral(
                  "Stop: 610 password jobs dropped before they started (10 for logins, 600 for test data users).")});
    // The pool takes work again afterwards.
    EXPECT_TRUE(queue(&receiver));
}
