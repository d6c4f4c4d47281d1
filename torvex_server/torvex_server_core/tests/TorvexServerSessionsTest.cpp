/*
 * Exercises how user sessions and their TCP connections depend on each other in a running server:
 * who receives the UDP key, what still goes out when a session ends, the order of destruction at
 * shutdown, and which web sessions survive a restart. Clients first bind a connection to a session
 * id, and the session is then created in the pool under that same id. Effects are observed from
 * outside through the frames clients receive, and from inside through the pools and
 * QObject::destroyed.
 */
#include "server/TorvexServer.h"

#include "Engine.h"
#include "ServerTestClock.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "TorvexServerFixture.h"
#include "TransportTestMessages.h"
#include "core/NetworkMessage.h"
#include "messages/connection/PingRequest.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"
#include "users/User.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace msg = transport_test_messages;

namespace {

// The type of the next frame the client receives, or -1.
int nextTypeOf(TlsFrameClient &client)
{
    const std::optional<QByteArray> bytes = client.nextFrame();
    if (!bytes)
        return -1;
    std::unique_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(*bytes));
    // Bytes that do not parse as a message also give -1, so a broken frame fails a type check just
    // as a missing one does.
    return message ? message->type().value() : -1;
}

class TorvexServerSessionsTest : public testing::Test
{
protected:
    std::unique_ptr<TlsFrameClient> connectBound(const QByteArray &userSessionId)
    {
        // A failed connect is recorded but not fatal here, since a fatal assertion needs a
        // function returning void; the caller then gets a null pointer.
        std::unique_ptr<TlsFrameClient> client = m_fixture.connectBoundClient(userSessionId);
        EXPECT_TRUE(client);
        return client;
    }

    TorvexServerFixture m_fixture;
};

TEST_F(TorvexServerSessionsTest, TheUdpKeyGoesToTheNewestConnectionOnly)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray userSessionId = newUserSessionId();
    // The order of these two calls decides which connection counts as the newest. Both are bound
    // before the session exists.
    std::unique_ptr<TlsFrameClient> older = connectBound(userSessionId);
    std::unique_ptr<TlsFrameClient> newer = connectBound(userSessionId);
    UserSession *const session = m_fixture.server().userSessionPool()->createUserSession(
        1, userSessionId, ClientType::Windows, {}, {}, {}, true);

    // Beside the key, the session's announcement and its binding's update reach the user's newest connection.
    QList<int> types{nextTypeOf(*newer), nextTypeOf(*newer), nextTypeOf(*newer)};
    // Sorted because the test asks only which three frames arrive, not in what order.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, QList<int>({153, 290, 292}));
    EXPECT_EQ(session->udpCryptKey().size(), 32);
    // Two connections carry this session id, yet the lookup yields a single one.
    EXPECT_EQ(TorvexServerUtil(&m_fixture.server()).tcpConnectionsByUserSessionId(userSessionId).size(), 1);
    // The older connection is still served. Its very next frame being the ping's echo also shows
    // that no key frame was sent to it before.
    older->sendFrame(msg::pingRequest(9));
    EXPECT_EQ(older->nextFrame(), std::optional<QByteArray>(msg::pingRequest(9)));
}

TEST_F(TorvexServerSessionsTest, AnEndingSessionClosesItsConnectionsAfterWhatTheyWereSent)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray userSessionId = newUserSessionId();
    std::unique_ptr<TlsFrameClient> client = connectBound(userSessionId);
    std::unique_ptr<TlsFrameClient> other = connectBound(newUserSessionId());
    UserSession *const session = m_fixture.server().userSessionPool()->createUserSession(
        1, userSessionId, ClientType::Windows, {}, {}, {}, true);
    TcpConnectionPool *const connectionPool = m_fixture.server().tcpConnectionPool();
    // A QPointer, because the connection is destroyed during the test and a bare pointer could not
    // show that.
    const QPointer<TcpConnection> connection = connectionPool->connectionsByUserSessionId(userSessionId).value(0);
    ASSERT_FALSE(connection.isNull());

    // Handed over last, just before the session ends: it still goes out ahead of the close.
    connection->sendToClient(client_server_protocol::PingRequest(5, 6, 7));
    delete session;

    // The close waits for the COMMIT of the turn's writes, as the frames handed over before it do.
    std::optional<QByteArray> last;
    // Reads until no further frame comes and keeps the latest one, so other frames sent earlier do
    // not disturb the check.
    while (std::optional<QByteArray> frame = client->nextFrame())
        last = frame;
    EXPECT_EQ(last, std::optional<QByteArray>(client_server_protocol::PingRequest(5, 6, 7).toByteArray(false)));
    EXPECT_TRUE(client->isClosed());
    EXPECT_TRUE(connection.isNull());
    // Two connections were open and one was closed with its session; the one left belongs to the
    // other session id and still answers.
    EXPECT_EQ(connectionPool->connectionCount(), 1);
    other->sendFrame(msg::pingRequest(4));
    EXPECT_EQ(other->nextFrame(), std::optional<QByteArray>(msg::pingRequest(4)));
}

TEST_F(TorvexServerSessionsTest, SessionsDieBeforeTheConnectionPool)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray userSessionId = newUserSessionId();
    std::unique_ptr<TlsFrameClient> client = connectBound(userSessionId);
    QPointer<UserSession> session = m_fixture.server().userSessionPool()->createUserSession(
        1, userSessionId, ClientType::Windows, {}, {}, {}, true);
    QStringList order;
    TcpConnectionPool *const connectionPool = m_fixture.server().tcpConnectionPool();
    // The handler asks the connection pool for its count while the session is being destroyed,
    // which works only if the pool outlives the session: the order under test.
    QObject::connect(session.data(), &QObject::destroyed, [&] {
        order.append(QStringLiteral("session, connections %1").arg(connectionPool->connectionCount()));
    });
    QObject::connect(m_fixture.server().userSessionPool(), &QObject::destroyed,
                     [&] { order.append(QStringLiteral("session pool")); });
    QObject::connect(m_fixture.server().tcpConnectionPool(), &QObject::destroyed,
                     [&] { order.append(QStringLiteral("connection pool")); });

    // The expected order has the session's connections dropped first (count 0), then the session,
    // its pool, and last the connection pool. The locals captured by reference are still alive
    // while this call runs.
    m_fixture.stop();
    EXPECT_EQ(order, QStringList({QStringLiteral("session, connections 0"), QStringLiteral("session pool"),
                                  QStringLiteral("connection pool")}));
}

// The server over the engine on the test clock, so that a restart can come at a chosen moment.
class TorvexServerRestartTest : public testing::Test
{
protected:
    // Declared ahead of the fixture so that the clock is constructed before the server that runs
    // on it and destroyed after it.
    ServerTestClock m_clock;
    TorvexServerFixture m_fixture;
};

TEST_F(TorvexServerRestartTest, AWebSessionReturnsAfterARestartWithinItsTimeoutOnly)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.engine().userEngine()->createUser(
        User(1, QStringLiteral("user1"), QStringLiteral("x"), UserStatus::Active, false, UserProperties(), 1, 2));
    const QByteArray expiredId = newUserSessionId();
    const QByteArray keptId = newUserSessionId();
    m_fixture.server().userSessionPool()->createUserSession(1, expiredId, ClientType::Web, {}, {}, {}, true);
    // The 2 s between the two logins put the sessions on either side of a 1800 s limit at the
    // restart: 1801 - 0 = 1801 is past it, 1801 - 2 = 1799 is not.
    m_clock.setTime(2000);
    m_fixture.server().userSessionPool()->createUserSession(1, keptId, ClientType::Web, {}, {}, {}, true);

    // The first session was last used 1801 s before the restart, the second 1799 s.
    m_clock.setTime(1'801'000);
    // The same fixture is stopped and started again, so the second server can only know the kept
    // session from what the first one stored.
    m_fixture.stop();
    m_fixture.start({});
    ASSERT_TRUE(m_fixture.isValid());
    TemporaryEngine::finishTurn();

    UserSessionPool *const pool = m_fixture.server().userSessionPool();
    EXPECT_NE(pool->userSessionById(keptId), nullptr);
    EXPECT_EQ(pool->userSessionById(expiredId), nullptr);
    // Rules out a stray third session as well as the return of the expired one.
    EXPECT_EQ(pool->userSessionCount(), 1);
}

} // namespace
