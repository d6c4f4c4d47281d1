/*
 * Tests how the password pool bounds its queue, drops jobs and delivers results. The fixture holds
 * the pool's threads, so a test can fill the queue and check the counts before any work starts.
 * After release(), a test waits for the pool and then processes events, and only then reads the
 * counters. The pool is shared by the whole process, so each test has to leave it drained for the
 * next.
 */
#include "directory/PasswordVerifierThreadPool.h"

#include "HeldPasswordPool.h"
#include "LogCapture.h"
#include "ServerTestClock.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// The pool with every thread held, so that what is queued meanwhile waits.
class PoolFixture : public testing::Test
{
protected:
    ~PoolFixture() override
    {
        // Runs also after a failed ASSERT, when jobs may still be queued. The threads must be
        // released before the wait, or it would not end, and the jobs must finish here because
        // their lambdas use this fixture's counters.
        m_held.release();
        PasswordVerifierThreadPool::instance()->waitForDone();
        QCoreApplication::processEvents();
    }

    void release() { m_held.release(); }

    // A job of run() for the receiver that counts its work and its results.
    bool queue(QObject *receiver)
    {
        // Returns whether the pool accepted the job. The int that the work returns is what the
        // result callback takes.
        return PasswordVerifierThreadPool::run(
            "logins", receiver, [this] { return ++m_worksDone; }, [this](QObject *, int) { ++m_results; });
    }

    ServerTestClock m_clock;
    HeldPasswordPool m_held;
    // Atomic because the work runs on pool threads, while m_results is changed only when the
    // test's thread processes events.
    std::atomic<int> m_worksDone{0};
    int m_results = 0;
};

} // namespace

TEST_F(PoolFixture, TheJobPastTheBoundIsRefusedAndAFullPoolIsLoggedOnceASecond)
{
    // A full interval passes first, so that the first refusal below is due a log line.
    m_clock.advance(PasswordVerifierThreadPool::FullLogIntervalMillis);
    QObject receiver;
    for (int i = 0; i < PasswordVerifierThreadPool::MaxQueuedJobs; ++i)
        ASSERT_TRUE(queue(&receiver)) << "job " << i;
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), PasswordVerifierThreadPool::MaxQueuedJobs);
    LogCapture log;

    EXPECT_FALSE(queue(&receiver));
    // One millisecond short of the interval the second refusal stays silent. The next millisecond
    // completes it, so three refusals give two warnings.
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
    // The three refused jobs add neither work nor results.
    EXPECT_EQ(m_worksDone.load(), PasswordVerifierThreadPool::MaxQueuedJobs);
    EXPECT_EQ(m_results, PasswordVerifierThreadPool::MaxQueuedJobs);
    EXPECT_TRUE(ownJobDone.load());
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
    // A drained pool accepts jobs again. The fixture's destructor waits for this one.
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
    // The receiver goes while the threads are held, so all ten of its jobs are still waiting.
    gone.reset();

    release();
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_worksDone.load(), 10);
    EXPECT_EQ(m_results, 10);
    // The started count runs on across tests, so only the difference counts: 10 of the 20 jobs, as
    // the dropped ones never count as started.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - startedBefore, 10);
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
}

TEST_F(PoolFixture, ADropLeavesOutWhatHasNotStartedAndSaysWhatItWasFor)
{
    QObject receiver;
    std::atomic<int> ownJobsDone{0};
    // 600 is above the bound of 512, yet the ten login jobs after it are accepted, so the server's
    // own jobs do not use up the room for logins.
    for (int i = 0; i < 600; ++i)
        PasswordVerifierThreadPool::startOwnJob("test data users", [&ownJobsDone] { ++ownJobsDone; });
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(queue(&receiver));
    LogCapture log;

    // Dropped while the threads are still held, so none of the 10 + 600 = 610 jobs can have
    // started.
    PasswordVerifierThreadPool::dropQueuedJobs();
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
    release();
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(ownJobsDone.load(), 0);
    EXPECT_EQ(m_worksDone.load(), 0);
    EXPECT_EQ(m_results, 0);
    EXPECT_EQ(log.texts(QtInfoMsg),
              QStringList{QStringLiteral(
                  "Stop: 610 password jobs dropped before they started (10 for logins, 600 for test data users).")});
    // Later work runs as usual.
    ASSERT_TRUE(queue(&receiver));
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_results, 1);
}
