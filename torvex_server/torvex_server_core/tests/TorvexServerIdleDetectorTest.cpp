/*
 * Checks the detector that quits the application when no binary client has been connected for a
 * given time. The detector follows a connection pool: a countdown starts while the pool is empty,
 * a first connection cancels it, and the close of the last one starts a full new one. The tests
 * move the timers with a test clock and read the outcome from log lines, the countdown state and
 * the event loop's exit code. A last test uses a real server to show which connections reach the
 * pool.
 */
#include "health/TorvexServerIdleDetector.h"

#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "PeerProcess.h"
#include "RowName.h"
#include "ServerTestClock.h"
#include "TcpConnectionPool.h"
#include "TorvexServerFixture.h"
#include "TransportTestMessages.h"
#include "server/TorvexServer.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

namespace {

constexpr int kIdleWaitMillis = 30000;
// Must differ from 0, the exit code of a loop the detector has quit.
constexpr int kLoopEndedWithoutQuit = 77;
const char *const kQuitText = "Quit by idle timeout";
const char *const kCanceledText = "Idle timeout canceled by incoming connection.";
const char *const kSetTo300Text = "Idle timeout is set to 300 seconds.";

class TorvexServerIdleDetectorTest : public testing::Test
{
protected:
    // Timers fire within half a tick of their time: a tick this much earlier must leave them alone.
    static constexpr qint64 kTickResolutionMillis = 100;

    int quitCount() const { return int(m_log.texts(QtInfoMsg).count(QString::fromLatin1(kQuitText))); }
    bool hasQuit() const { return quitCount() > 0; }

    // Runs the application's event loop and ticks the timers at each offset in turn until the detector quits
    // it; the loop's exit code, kLoopEndedWithoutQuit when no tick made it quit.
    int execTickingAt(std::initializer_list<qint64> offsets)
    {
        const QList<qint64> ticks(offsets);
        // The ticks are posted to run inside exec(), because a quit requested before the loop runs
        // has no effect.
        QTimer::singleShot(0, [this, ticks] {
            const int quitsBefore = quitCount();
            for (qint64 offset : ticks) {
                m_clock.tickAt(offset);
                // Returns at the first new quit, so that the exit code 77 below can't replace the
                // detector's 0. Counting from a baseline keeps quits logged earlier from being
                // taken for this one.
                if (quitCount() > quitsBefore)
                    return;
            }
            QCoreApplication::exit(kLoopEndedWithoutQuit);
        });
        return QCoreApplication::exec();
    }

    int debugCount(const char *text) const { return int(m_log.texts(QtDebugMsg).count(QString::fromLatin1(text))); }

    ServerTestClock m_clock;
    LogCapture m_log;
};

class PoolIdleDetectorTest : public TorvexServerIdleDetectorTest
{
protected:
    TcpConnectionPool m_pool;
    LoopbackSockets m_sockets;
};

TEST_F(PoolIdleDetectorTest, SlotsAreTheOnlyEntriesOfItsOwnMetaObject)
{
    const QMetaObject &metaObject = TorvexServerIdleDetector::staticMetaObject;
    // methodOffset() leaves out what is inherited, so only the class's own two entries count.
    // Adding a signal or another slot, or swapping these two, fails the test.
    ASSERT_EQ(metaObject.methodCount() - metaObject.methodOffset(), 2);
    const QMetaMethod first = metaObject.method(metaObject.methodOffset());
    const QMetaMethod second = metaObject.method(metaObject.methodOffset() + 1);
    EXPECT_EQ(first.methodSignature(), QByteArray("checkConnections()"));
    EXPECT_EQ(second.methodSignature(), QByteArray("onIdleTimeout()"));
    EXPECT_EQ(first.access(), QMetaMethod::Private);
    EXPECT_EQ(second.methodType(), QMetaMethod::Slot);
}

TEST_F(PoolIdleDetectorTest, WithoutAnyConnectionTheEventLoopEndsAfterTheTimeout)
{
    TorvexServerIdleDetector detector(300, &m_pool, nullptr);
    EXPECT_EQ(m_log.texts(QtDebugMsg), QStringList({kSetTo300Text}));

    // At 299,900 ms the detector must still wait; at 300,000 ms it must quit.
    m_clock.tickAt(300'000 - kTickResolutionMillis);
    EXPECT_FALSE(hasQuit());

    EXPECT_EQ(execTickingAt({300'000}), 0);
    EXPECT_TRUE(hasQuit());
    EXPECT_EQ(debugCount(kSetTo300Text), 1);
}

TEST_F(PoolIdleDetectorTest, AConnectionCancelsTheQuitAndItsCloseStartsAFullNewCountdown)
{
    TorvexServerIdleDetector detector(300, &m_pool, nullptr);
    m_clock.tickAt(299'000);
    QTcpSocket *const accepted = m_sockets.acceptOne();
    ASSERT_TRUE(accepted);
    m_pool.newConnection(accepted);
    EXPECT_EQ(debugCount(kCanceledText), 1);
    EXPECT_FALSE(detector.isCountingDown());

    // The first deadline, 300,000 ms, has now passed. Nothing may happen, since the connection at
    // 299,000 ms stopped the countdown.
    m_clock.tickAt(300'500);
    EXPECT_FALSE(hasQuit());

    // The spy is set up before the client disconnects, so that the signal can't be missed. The
    // close arrives through the real event loop while the test clock stays at 300,500 ms.
    QSignalSpy destroyed(&m_pool, &TcpConnectionPool::connectionDestroyed);
    m_sockets.client(0)->disconnectFromHost();
    ASSERT_TRUE(destroyed.wait(kIdleWaitMillis));
    EXPECT_EQ(m_pool.connectionCount(), 0);
    EXPECT_EQ(debugCount(kSetTo300Text), 2);

    // The new countdown takes the full 300,000 ms from the close at 300,500 ms. It therefore ends
    // at 600,500 ms, and a tick at 600,400 ms must change nothing.
    m_clock.tickAt(600'500 - kTickResolutionMillis);
    EXPECT_FALSE(hasQuit());
    EXPECT_EQ(execTickingAt({600'500}), 0);
    EXPECT_EQ(debugCount(kCanceledText), 1);
}

TEST_F(PoolIdleDetectorTest, ARunningCountdownIsNotRestartedByAPoolChangeThatLeavesNoConnection)
{
    TorvexServerIdleDetector detector(300, &m_pool, nullptr);
    m_clock.tickAt(200'000);

    // Emitted by hand while the pool is empty. If this restarted the countdown at 200,000 ms, it
    // would end at 500,000 ms, and the tick at 300,000 ms would make the loop return 77.
    emit m_pool.connectionDestroyed();

    EXPECT_EQ(debugCount(kSetTo300Text), 1);
    EXPECT_EQ(execTickingAt({300'000}), 0);
}

TEST_F(PoolIdleDetectorTest, AConnectionLeftOfTwoKeepsTheDetectorIdle)
{
    TorvexServerIdleDetector detector(300, &m_pool, nullptr);
    for (int i = 0; i < 2; ++i) {
        QTcpSocket *const accepted = m_sockets.acceptOne();
        ASSERT_TRUE(accepted);
        m_pool.newConnection(accepted);
    }
    QSignalSpy destroyed(&m_pool, &TcpConnectionPool::connectionDestroyed);
    m_sockets.client(0)->disconnectFromHost();
    ASSERT_TRUE(destroyed.wait(kIdleWaitMillis));

    EXPECT_EQ(m_pool.connectionCount(), 1);
    EXPECT_FALSE(detector.isCountingDown());
    // The second connection found no countdown to cancel, so the line appears once for two
    // connections, and closing one of them starts no new countdown.
    EXPECT_EQ(debugCount(kCanceledText), 1);
    EXPECT_EQ(debugCount(kSetTo300Text), 1);
}

struct IntervalRow
{
    const char *name;
    qint32 idleTimeoutInSec;
    qint64 intervalInMillis;
    bool isCountingDown;
    // Null stands for a rejected timeout: the test then expects one critical message and no debug
    // line.
    const char *debugLine;
};

class IdleIntervalTest : public PoolIdleDetectorTest, public testing::WithParamInterface<IntervalRow>
{
};

TEST_P(IdleIntervalTest, TheIntervalIsTheTimeoutInMillisecondsIn64Bits)
{
    const IntervalRow &row = GetParam();
    TorvexServerIdleDetector detector(row.idleTimeoutInSec, &m_pool, nullptr);

    EXPECT_EQ(detector.intervalInMillis(), row.intervalInMillis);
    EXPECT_EQ(detector.isCountingDown(), row.isCountingDown);
    if (row.debugLine) {
        EXPECT_EQ(m_log.texts(QtDebugMsg), QStringList({row.debugLine}));
        EXPECT_EQ(m_log.count(QtCriticalMsg), 0);
    } else {
        EXPECT_EQ(m_log.count(QtDebugMsg), 0);
        EXPECT_EQ(m_log.count(QtCriticalMsg), 1);
    }
}

// 2,147,484 s is the smallest whole number of seconds whose milliseconds, 2,147,484,000, exceed
// the signed 32-bit maximum of 2,147,483,647. A negative timeout still reports its interval,
// -1000, but no countdown runs.
INSTANTIATE_TEST_SUITE_P(
    Timeouts, IdleIntervalTest,
    testing::Values(IntervalRow{"FiveMinutes", 300, 300'000, true, kSetTo300Text},
                    IntervalRow{"PastThirtyTwoBitMilliseconds", 2'147'484, 2'147'484'000, true,
                                "Idle timeout is set to 2147484 seconds."},
                    IntervalRow{"LargestTimeout", std::numeric_limits<qint32>::max(), 2'147'483'647'000, true,
                                "Idle timeout is set to 2147483647 seconds."},
                    IntervalRow{"Negative", -1, -1000, false, nullptr}),
    rowName<IntervalRow>);

// Only the binary protocol's connections count: the sniffing hands HTTP sockets to the Web API instead.
TEST_F(TorvexServerIdleDetectorTest, WebApiRequestsCancelNothingButABinaryClientDoes)
{
    TorvexServerFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    TorvexServerIdleDetector detector(300, fixture.server().tcpConnectionPool(), nullptr);

    // The -k option makes curl accept the server's certificate without verifying it, and the time
    // limit ends a request that gets no answer.
    const PeerProcess::Result curl = PeerProcess::run(
        QStringLiteral("curl"), {QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s"),
                                 QStringLiteral("--max-time"), QStringLiteral("20"),
                                 QStringLiteral("https://127.0.0.1:%1/status").arg(fixture.port())});
    ASSERT_TRUE(curl.finished);
    EXPECT_EQ(curl.standardOutput, FixedReplyWebApi::replyBody());
    // Shows that the request did reach the Web API, so the missing cancel line isn't merely the
    // result of a failed request.
    EXPECT_EQ(fixture.webApi().requestCount(), 1);
    EXPECT_EQ(debugCount(kCanceledText), 0);
    EXPECT_TRUE(detector.isCountingDown());

    std::unique_ptr<TlsFrameClient> client = fixture.connectClient();
    ASSERT_TRUE(client);
    client->sendFrame(transport_test_messages::pingRequest(1));
    // Waiting for the reply makes sure the server has handled the connection before the detector's
    // state is checked.
    ASSERT_TRUE(client->nextFrame());
    EXPECT_EQ(debugCount(kCanceledText), 1);
    EXPECT_FALSE(detector.isCountingDown());
}

} // namespace
