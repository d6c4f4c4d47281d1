/*
 * Checks that the connection pool's three lookups, by session id, by session id hash and by user
 * id, stay in step when connections are created and deleted. The tests go through lookUp(), which
 * asks all three and fails if they disagree, so a half-finished insert or removal shows up even
 * where a test looks at one result. Misuse, such as a double create or an unknown delete, is
 * expected to leave the tables as they were and log a critical line.
 */
#include "UdpTestSession.h"

#include "LogCapture.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"

#include <gtest/gtest.h>

using namespace udp_datagram_processor_impl;

namespace {

class UdpConnectionPoolTest : public testing::Test
{
protected:
    void create(const UdpTestSession &session)
    {
        pool.createUdpConnection(session.userId, session.userSessionId, session.userSessionIdHash);
    }

    // The connection when all three tables agree on it, null when none has it; a failure otherwise.
    UdpConnection *lookUp(const UdpTestSession &session)
    {
        UdpConnection *const byId = pool.udpConnectionByUserSessionId(session.userSessionId);
        UdpConnection *const byHash = pool.udpConnectionByUserSessionIdHash(session.userSessionIdHash);
        // Counting the pointer, not the list's size, lets the user have other sessions. For a
        // deleted session byId is null, and the count of null must be 0 even while a second
        // session is still listed.
        const qsizetype countByUser = pool.udpConnectionsByUserId(session.userId).count(byId);
        EXPECT_EQ(byId, byHash);
        EXPECT_EQ(countByUser, byId ? 1 : 0);
        return byId;
    }

    UdpConnectionPool pool;
    // Two sessions share user 1 so that the user table has to hold a list; the third belongs to
    // user 2 and must stay apart.
    const UdpTestSession first = UdpTestSession::create(1);
    const UdpTestSession second = UdpTestSession::create(1);
    const UdpTestSession other = UdpTestSession::create(2);
};

TEST_F(UdpConnectionPoolTest, NewConnectionsStartEmptyAndAreFoundInEveryTable)
{
    create(first);
    create(second);
    create(other);

    UdpConnection *const connection = lookUp(first);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->m_userId, 1);
    EXPECT_EQ(connection->m_userSessionId, first.userSessionId);
    EXPECT_EQ(connection->m_userIntercomSummary, intercomSummary(1, {}, {}));
    EXPECT_FALSE(connection->m_isVoiceEchoEnabled);
    EXPECT_TRUE(connection->m_senderAddress.isNull());
    EXPECT_EQ(connection->m_senderPort, 0);
    // Creation takes no key, so it stays empty until it is set separately.
    EXPECT_TRUE(connection->m_udpCryptKey.isEmpty());
    EXPECT_EQ(pool.udpConnectionsByUserId(1).size(), 2);
    EXPECT_EQ(pool.udpConnectionsByUserId(2), QList<UdpConnection *>{lookUp(other)});
    EXPECT_TRUE(pool.udpConnectionsByUserId(3).isEmpty());
}

TEST_F(UdpConnectionPoolTest, DeletingOneSessionOfAUserKeepsTheOther)
{
    create(first);
    create(second);
    // Capturing starts after the setup, so the count covers the deletion alone.
    LogCapture log;

    pool.deleteUdpConnectionByUserSessionId(first.userSessionId);

    EXPECT_EQ(lookUp(first), nullptr);
    EXPECT_EQ(pool.udpConnectionsByUserId(1), QList<UdpConnection *>{lookUp(second)});
    EXPECT_EQ(log.count(), 0);
}

TEST_F(UdpConnectionPoolTest, ADoubleCreateKeepsTheFirstConnectionAndLogs)
{
    create(first);
    UdpConnection *const original = lookUp(first);
    LogCapture log;

    // Just the session id is a duplicate; the user id 5 and the hash are unused. An insert that
    // reached the other tables before noticing the duplicate would be found under one of them
    // below.
    pool.createUdpConnection(5, first.userSessionId, other.userSessionIdHash);

    EXPECT_EQ(log.texts(), QStringList{"This UdpConnectionPool contains UdpConnection with given userSessionId"});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_EQ(lookUp(first), original);
    EXPECT_EQ(pool.udpConnectionByUserSessionIdHash(other.userSessionIdHash), nullptr);
    EXPECT_TRUE(pool.udpConnectionsByUserId(5).isEmpty());
}

TEST_F(UdpConnectionPoolTest, DeletingAnUnknownOrDeletedSessionLogs)
{
    create(first);
    pool.deleteUdpConnectionByUserSessionId(first.userSessionId);
    LogCapture log;

    // The first id was known once and the second never was; both must give the same line.
    pool.deleteUdpConnectionByUserSessionId(first.userSessionId);
    pool.deleteUdpConnectionByUserSessionId(other.userSessionId);

    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{"UdpConnection not found by userSessionId", "UdpConnection not found by userSessionId"}));
    EXPECT_EQ(log.count(), 2);
}

} // namespace
