/*
 * Checks the pool of worker threads behind TcpSocketWorkerThread: its size and thread names, how
 * an index is drawn from 64-bit values, and a shutdown that meets a busy thread. The draw tests
 * pass drawIndex a scripted source in place of a random one, so that the index can be predicted
 * exactly. The pool is state shared by the whole process; the shutdown test ends it and then
 * expects pool() to build a running one again.
 */
#include "impl/TcpSocketWorkerThread.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QRegularExpression>
#include <QSemaphore>

#include <gtest/gtest.h>

using tcp_connection_impl::TcpSocketWorkerThread;

TEST(TcpSocketWorkerThreadTest, PoolHasOneRunningNamedThreadPerLogicalProcessor)
{
    const QList<TcpSocketWorkerThread *> pool = TcpSocketWorkerThread::pool();

    ASSERT_EQ(pool.size(), qMax(1, QThread::idealThreadCount()));
    EXPECT_EQ(TcpSocketWorkerThread::pool(), pool);
    const QRegularExpression name(QStringLiteral("^TcpSocketWorkerThread-[0-9a-f]+$"));
    for (TcpSocketWorkerThread *const thread : pool) {
        EXPECT_TRUE(thread->isRunning());
        EXPECT_TRUE(name.match(thread->objectName()).hasMatch()) << thread->objectName().toStdString();
        // The suffix is the object's address in hex, so two live threads can't share a name.
        EXPECT_EQ(thread->objectName(),
                  QStringLiteral("TcpSocketWorkerThread-") + QString::number(quintptr(thread), 16));
    }
}

namespace {

struct DrawCase
{
    const char *name;
    qsizetype n;
    std::vector<quint64> values; // what the source returns, in turn
    qsizetype expectedIndex;
    int expectedDraws;
};

// For n = 3 the mask is 3: 0x7 becomes 3 and is rejected, 0x101 becomes 1 and is taken, hence
// index 1 after two draws.
const DrawCase kDrawCases[] = {
    {"OneThreadTakesAnyValue", 1, {0xffffffffffffffffULL}, 0, 1},
    {"ThreeMasksToTwoBitsAndRejectsThree", 3, {0x7ULL, 0x101ULL}, 1, 2},
    {"ThreeRejectsUntilBelow", 3, {0x3ULL, 0xbULL, 0x2ULL}, 2, 3},
    {"EightUsesThreeBits", 8, {0xfffffffffffffff5ULL}, 5, 1},
    {"EightAcceptsZero", 8, {0x8ULL}, 0, 1},
    {"FiveRejectsFiveToSeven", 5, {0x5ULL, 0x6ULL, 0x7ULL, 0x4ULL}, 4, 4},
};

class DrawIndexTest : public testing::TestWithParam<DrawCase>
{
};

} // namespace

TEST_P(DrawIndexTest, MasksToAPowerOfTwoAndDrawsAgainWhileTooLarge)
{
    const DrawCase &row = GetParam();
    size_t draws = 0;
    const qsizetype index = TcpSocketWorkerThread::drawIndex(row.n, [&] {
        EXPECT_LT(draws, row.values.size());
        // Once the script is used up the source returns 0, which is below every n, so drawing too
        // often fails the test and doesn't loop forever.
        return draws < row.values.size() ? row.values[draws++] : 0;
    });
    EXPECT_EQ(index, row.expectedIndex);
    EXPECT_EQ(int(draws), row.expectedDraws);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawIndexTest, testing::ValuesIn(kDrawCases),
                         rowName<DrawCase>);

TEST(TcpSocketWorkerThreadTest, EveryThreadIsEquallyLikely)
{
    // Every value of the source once: each index must come out equally often.
    constexpr qsizetype kN = 3;
    quint64 next = 0;
    std::vector<int> hits(kN, 0);
    // The counter's low two bits run 0, 1, 2, 3 and the 3 is rejected, so 300 results use up 399
    // values.
    for (int i = 0; i < 300; ++i)
        ++hits[size_t(TcpSocketWorkerThread::drawIndex(kN, [&] { return next++; }))];
    EXPECT_EQ(hits, (std::vector<int>{100, 100, 100}));
}

TEST(TcpSocketWorkerThreadTest, ShutdownEndsThePoolAndReportsAThreadThatOutlivesTheWait)
{
    const QList<TcpSocketWorkerThread *> pool = TcpSocketWorkerThread::pool();
    QSemaphore release;
    QSemaphore blocked;
    auto *const blocker = new QObject;
    blocker->moveToThread(pool.first());
    QMetaObject::invokeMethod(
        blocker,
        [&release, &blocked, blocker] {
            blocked.release();
            release.acquire();
            blocker->deleteLater();
        },
        Qt::QueuedConnection);
    // Shutdown must find the thread already inside the lambda; otherwise it could finish in time
    // and log nothing.
    ASSERT_TRUE(blocked.tryAcquire(1, 30000));
    const QString stuckName = pool.first()->objectName();
    LogCapture log;

    TcpSocketWorkerThread::shutdownPool(std::chrono::milliseconds(200));

    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{stuckName + QStringLiteral(" did not finish within 200 ms.")});
    release.release();
    // The lambda uses semaphores on this stack, so the thread has to end before the test returns.
    EXPECT_TRUE(pool.first()->wait(30000));
    const QList<TcpSocketWorkerThread *> rebuilt = TcpSocketWorkerThread::pool();
    EXPECT_EQ(rebuilt.size(), pool.size());
    for (TcpSocketWorkerThread *const thread : rebuilt)
        EXPECT_TRUE(thread->isRunning());
}
