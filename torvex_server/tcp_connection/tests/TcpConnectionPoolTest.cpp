/*
 * Tests the pool as owner and index of connections: it finds them by id and by session and reports
 * their creation, binding, messages and end through signals. The tests use plain loopback sockets,
 * where the pool gets the accepted side and the test acts through the client side. Most compare
 * the counts of all observed signals at the end, so an extra signal fails a test just as a lacking
 * one does.
 */
#include "TcpConnectionPool.h"
#include "WaitUntil.h"

#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "TcpConnection.h"
#include "TransportTestMessages.h"
#include "serialization/DataFrame.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace msg = transport_test_messages;
using client_server_protocol::NetworkMessage;

namespace {

// Every signal of the pool counted, so each test asserts all of them, zeros included.
struct PoolSpies
{
    explicit PoolSpies(TcpConnectionPool *pool)
        : created(pool, &TcpConnectionPool::connectionCreated)
        , sessionIdSet(pool, &TcpConnectionPool::userSessionIdSet)
        , aboutToBeDestroyed(pool, &TcpConnectionPool::connectionIsAboutToBeDestroyed)
        , destroyed(pool, &TcpConnectionPool::connectionDestroyed)
    {
        // The message is only a reference here, so its bytes are recorded at once for the later
        // comparison.
        QObject::connect(pool, &TcpConnectionPool::networkMessage,
                         [this](const NetworkMessage &message, TcpConnection *) { messages.append(message.toByteArray(false)); });
    }

    // In the order created, session id set, about to be destroyed, destroyed, messages. {3, 3, 1,
    // 1, 0} thus means three connections, three bindings, one connection ended and no message.
    std::vector<int> counts() const
    {
        return {int(created.count()), int(sessionIdSet.count()), int(aboutToBeDestroyed.count()),
                int(destroyed.count()), int(messages.size())};
    }

    QSignalSpy created;
    QSignalSpy sessionIdSet;
    QSignalSpy aboutToBeDestroyed;
    QSignalSpy destroyed;
    QList<QByteArray> messages;
};

} // namespace

TEST(TcpConnectionPoolTest, RepublishesTheMessagesOfItsConnections)
{
    LoopbackSockets sockets;
    TcpConnectionPool pool;
    PoolSpies spies(&pool);
    TcpConnection *const connection = pool.newConnection(sockets.acceptOne());
    ASSERT_TRUE(connection);

    // Both frames go out in one write, so the receiving side has to split them and keep their
    // order.
    sockets.client(0)->write(DataFrame(msg::pingRequest(1)).toByteArray() + DataFrame(msg::pingRequest(2)).toByteArray());

    ASSERT_TRUE(waitUntil([&] { return spies.messages.size() == 2; }, 30000));
    EXPECT_EQ(spies.messages, (QList<QByteArray>{msg::pingRequest(1), msg::pingRequest(2)}));
    EXPECT_EQ(spies.counts(), (std::vector<int>{1, 0, 0, 0, 2}));
    EXPECT_EQ(pool.connectionCount(), 1);
}

TEST(TcpConnectionPoolTest, ListsTheConnectionsOfASessionNewestFirst)
{
    LoopbackSockets sockets;
    TcpConnectionPool pool;
    PoolSpies spies(&pool);
    TcpConnection *const older = pool.newConnection(sockets.acceptOne());
    TcpConnection *const newer = pool.newConnection(sockets.acceptOne());
    TcpConnection *const other = pool.newConnection(sockets.acceptOne());

    // The newer connection is also bound later, so creation and binding give the same order in
    // this test.
    older->setUserSessionId("session");
    newer->setUserSessionId("session");
    other->setUserSessionId("other");

    EXPECT_EQ(pool.connectionsByUserSessionId("session"), (TcpConnectionList{newer, older}));
    EXPECT_EQ(pool.connectionsByUserSessionId("other"), TcpConnectionList{other});
    EXPECT_TRUE(pool.connectionsByUserSessionId("none").isEmpty());

    // Deleted directly, without telling the pool. The session list and the count must follow by
    // themselves, and the two signals of its end appear once each in the counts below.
    delete newer;
    EXPECT_EQ(pool.connectionsByUserSessionId("session"), TcpConnectionList{older});
    EXPECT_EQ(pool.connectionCount(), 2);
    EXPECT_EQ(spies.counts(), (std::vector<int>{3, 3, 1, 1, 0}));
}

TEST(TcpConnectionPoolTest, FindsAConnectionByIdUntilItGoes)
{
    LoopbackSockets sockets;
    TcpConnectionPool pool;
    TcpConnection *const first = pool.newConnection(sockets.acceptOne());
    TcpConnection *const second = pool.newConnection(sockets.acceptOne());
    // Kept as a copy, because the lookup is repeated after the connection is gone.
    const QByteArray firstId = first->id();

    EXPECT_EQ(pool.connectionById(firstId), first);
    EXPECT_EQ(pool.connectionById(second->id()), second);
    // An id that no connection has and an empty id both give null.
    EXPECT_EQ(pool.connectionById(QByteArray(16, 'x')), nullptr);
    EXPECT_EQ(pool.connectionById(QByteArray()), nullptr);

    delete first;
    EXPECT_EQ(pool.connectionById(firstId), nullptr);
    // Removing one entry must leave the other one reachable.
    EXPECT_EQ(pool.connectionById(second->id()), second);
}

TEST(TcpConnectionPoolTest, AClearedConnectionLeavesTheSessionIndexAndCanBeBoundAgain)
{
    LoopbackSockets sockets;
    TcpConnectionPool pool;
    PoolSpies spies(&pool);
    TcpConnection *const cleared = pool.newConnection(sockets.acceptOne());
    TcpConnection *const kept = pool.newConnection(sockets.acceptOne());
    cleared->setUserSessionId("session");
    kept->setUserSessionId("session");

    // Takes the connection out of the session index only; the lookup by id must still find it.
    cleared->clearUserSessionId();
    EXPECT_EQ(pool.connectionsByUserSessionId("session"), TcpConnectionList{kept});
    EXPECT_EQ(pool.connectionById(cleared->id()), cleared);

    cleared->setUserSessionId("other");
    EXPECT_EQ(pool.connectionsByUserSessionId("other"), TcpConnectionList{cleared});
    EXPECT_EQ(pool.connectionsByUserSessionId("session"), TcpConnectionList{kept});

    // A cleared connection that goes leaves nothing behind under its old id.
    cleared->clearUserSessionId();
    // The deletion happens while the connection has no session, so nothing may depend on an id
    // being set at that point.
    delete cleared;
    EXPECT_TRUE(pool.connectionsByUserSessionId("other").isEmpty());
    EXPECT_EQ(pool.connectionsByUserSessionId("session"), TcpConnectionList{kept});
    // The 3 is made of two first bindings and one binding to "other"; the two clearings do not add
    // to it.
    EXPECT_EQ(spies.counts(), (std::vector<int>{2, 3, 1, 1, 0}));
}

// A slot for the announcement may still look the connection up, by count and by session, while a
// slot for the final signal finds it gone.
TEST(TcpConnectionPoolTest, AnnouncesTheEndWhileBothIndexesHoldTheConnection)
{
    LoopbackSockets sockets;
    TcpConnectionPool pool;
    PoolSpies spies(&pool);
    TcpConnection *const connection = pool.newConnection(sockets.acceptOne());
    connection->setUserSessionId("session");
    struct Seen
    {
        // A value that no real count has, so a slot that never ran cannot pass for a result.
        int count = -1;
        bool listed = false;
    };
    Seen atAnnouncement;
    int countAtDestroyed = -1;
    // The state is recorded inside the slot, since the connection is already gone by the time the
    // wait below returns.
    QObject::connect(&pool, &TcpConnectionPool::connectionIsAboutToBeDestroyed, [&](TcpConnection *c) {
        atAnnouncement = {pool.connectionCount(), pool.connectionsByUserSessionId("session").contains(c)};
    });
    QObject::connect(&pool, &TcpConnectionPool::connectionDestroyed,
                     [&] { countAtDestroyed = pool.connectionCount(); });

    // The client leaves: the worker reports it, and the connection deletes itself on the next turn.
    sockets.client(0)->disconnectFromHost();

    ASSERT_TRUE(waitUntil([&] { return spies.destroyed.count() == 1; }, 30000));
    // 1 at the announcement and 0 at the final signal place the removal between the two.
    EXPECT_EQ(atAnnouncement.count, 1);
    EXPECT_TRUE(atAnnouncement.listed);
    EXPECT_EQ(countAtDestroyed, 0);
    EXPECT_TRUE(pool.connectionsByUserSessionId("session").isEmpty());
    EXPECT_EQ(spies.counts(), (std::vector<int>{1, 1, 1, 1, 0}));
}

// Ends the pool while it still has two connections. Neither signal about their end may be emitted,
// yet the connections must really close.
TEST(TcpConnectionPoolTest, ADestroyedPoolReportsNothingForItsConnections)
{
    LoopbackSockets sockets;
    auto pool = std::make_unique<TcpConnectionPool>();
    int reports = 0;
    QObject::connect(pool.get(), &TcpConnectionPool::connectionIsAboutToBeDestroyed, [&] { ++reports; });
    QObject::connect(pool.get(), &TcpConnectionPool::connectionDestroyed, [&] { ++reports; });
    pool->newConnection(sockets.acceptOne());
    pool->newConnection(sockets.acceptOne());

    // The connections are not deleted by the test, so their end has to come from the pool.
    pool.reset();

    EXPECT_EQ(reports, 0);
    // Silence alone would also fit connections that were left open, so both clients must see the
    // disconnect. It reaches them through the event loop, hence the wait.
    EXPECT_TRUE(waitUntil(
        [&] {
            return sockets.client(0)->state() == QAbstractSocket::UnconnectedState
                && sockets.client(1)->state() == QAbstractSocket::UnconnectedState;
        },
        30000));
}

TEST(TcpConnectionPoolTest, RefusesANullSocket)
{
    TcpConnectionPool pool;
    PoolSpies spies(&pool);
    LogCapture log;

    // Null in gives null out, with one critical line and none of the signals, so no slot gets to
    // see a connection that does not exist.
    EXPECT_EQ(pool.newConnection(nullptr), nullptr);

    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_EQ(spies.counts(), (std::vector<int>{0, 0, 0, 0, 0}));
}
