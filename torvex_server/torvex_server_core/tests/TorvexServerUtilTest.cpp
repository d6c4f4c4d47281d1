/*
 * Checks which connections and sessions the server picks for a session id, for users or for rooms,
 * and in what order. SetUp builds one small world of users, rooms, sessions and connections, and
 * session() records a name for the pointers it makes. A table row then names a lookup, the switch
 * in the parameterized test runs it, and namesOf turns the pointers back into text to compare with
 * the row. Creation order in SetUp matters, because results list a user's newest session first and
 * pick a session's newest connection.
 */
#include "SessionFixture.h"

#include "TcpConnection.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

#include <QHash>

namespace {

// The first six go through TorvexServerUtil and yield connections; the two Sessions entries ask
// the pool directly and yield sessions.
enum class Lookup {
    BySessionId,
    ByUserId,
    ByUserIds,
    ByRoomId,
    ByMutualRooms,
    ByMutualRoomsAndAdmins,
    SessionsByUserIds,
    SessionsByRoomIds,
};

struct LookupCase
{
    Lookup lookup;
    // Session names for BySessionId, otherwise ids separated by spaces.
    const char *argument;
    // Connection or session names in the order expected.
    const char *expected;
};

// Users 1 (sessions a1, then a2), 2 (b, two connections: b1, then b2), 3 (c, in no room), administrators 4 (d)
// and 5 (e). Room 10 holds users 1, 2 and 4; room 11 users 2 and 5.
const LookupCase lookupCases[] = {
    {Lookup::BySessionId, "a1", "a1"},
    {Lookup::BySessionId, "b", "b2"},
    {Lookup::BySessionId, "unknown", ""},
    {Lookup::BySessionId, "lonely", ""},
    {Lookup::ByUserId, "1", "a2 a1"},
    {Lookup::ByUserId, "6", ""},
    {Lookup::ByUserIds, "2 1 2", "b2 a2 a1"},
    {Lookup::ByRoomId, "10", "a2 a1 b2 d"},
    {Lookup::ByRoomId, "12", ""},
    {Lookup::ByMutualRooms, "3", ""},
    {Lookup::ByMutualRooms, "2", "a2 a1 b2 d e"},
    {Lookup::ByMutualRoomsAndAdmins, "3", "d e"},
    {Lookup::ByMutualRoomsAndAdmins, "5", "b2 d e"},
    {Lookup::SessionsByUserIds, "1 1", "a2 a1 a2 a1"},
    {Lookup::SessionsByUserIds, "3 6 2", "c b"},
    {Lookup::SessionsByRoomIds, "11 10", "b e a2 a1 d"},
    {Lookup::SessionsByRoomIds, "10 10", "a2 a1 b d"},
    {Lookup::SessionsByRoomIds, "10 11 10", "a2 a1 b d e"},
    {Lookup::SessionsByRoomIds, "12 11", "b e"},
};

// A part that is no number becomes 0, so "a1" gives {0}; the session-id lookup uses the raw text
// instead.
QList<qint64> idsOf(const char *text)
{
    QList<qint64> ids;
    for (const QString &part : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ids.append(part.toLongLong());
    return ids;
}

class TorvexServerUtilTest : public SessionFixture, public testing::WithParamInterface<LookupCase>
{
protected:
    void SetUp() override
    {
        for (qint64 userId : {1, 2, 3, 4, 5})
            m_engine.addUser(userId, userId >= 4);
        m_engine.addRoom(10);
        m_engine.addRoom(11);
        // Only the first element spells out std::pair, which lets the list's type be deduced for
        // the bare braces after it.
        for (const auto &[userId, roomId] : {std::pair{1, 10}, {2, 10}, {4, 10}, {2, 11}, {5, 11}})
            m_engine.relate(userId, roomId);
        session(QStringLiteral("a1"), 1, {QStringLiteral("a1")});
        session(QStringLiteral("a2"), 1, {QStringLiteral("a2")});
        // Two connections on one session: connection lookups must return b2 alone, session lookups
        // b once.
        session(QStringLiteral("b"), 2, {QStringLiteral("b1"), QStringLiteral("b2")});
        session(QStringLiteral("c"), 3, {QStringLiteral("c")});
        session(QStringLiteral("d"), 4, {QStringLiteral("d")});
        session(QStringLiteral("e"), 5, {QStringLiteral("e")});
        // A connection bound to an id that no session has.
        m_names.insert(bindConnection(sessionIdOf(QStringLiteral("lonely"))), QStringLiteral("lonely"));
    }

    void session(const QString &name, qint64 userId, const QStringList &connectionNames)
    {
        UserSession *const session = createSession(name, userId, ClientType::Windows);
        m_sessionNames.insert(session, name);
        for (const QString &connectionName : connectionNames)
            m_names.insert(bindConnection(session->userSessionId()), connectionName);
    }

    QString namesOf(const TcpConnectionList &connections) const
    {
        QStringList names;
        for (TcpConnection *const connection : connections)
            names.append(m_names.value(connection, QStringLiteral("?")));
        return names.join(QLatin1Char(' '));
    }

    QString namesOf(const QList<UserSession *> &sessions) const
    {
        QStringList names;
        for (UserSession *const session : sessions)
            names.append(m_sessionNames.value(session, QStringLiteral("?")));
        return names.join(QLatin1Char(' '));
    }

    QHash<TcpConnection *, QString> m_names;
    QHash<UserSession *, QString> m_sessionNames;
};

TEST_P(TorvexServerUtilTest, FindsEachSessionsFirstConnectionInOrder)
{
    const LookupCase &row = GetParam();
    const TorvexServerUtil util(m_pool.get());
    const QList<qint64> ids = idsOf(row.argument);
    QString result;
    switch (row.lookup) {
    case Lookup::BySessionId:
        result = namesOf(util.tcpConnectionsByUserSessionId(sessionIdOf(QString::fromLatin1(row.argument))));
        break;
    case Lookup::ByUserId:
        result = namesOf(util.tcpConnectionsByUserId(ids.value(0)));
        break;
    case Lookup::ByUserIds:
        // "2 1 2" gives "b2 a2 a1": users keep the order of first mention and the repeated 2 adds
        // nothing.
        result = namesOf(util.tcpConnectionsByUserIds(ids));
        break;
    case Lookup::ByRoomId:
        result = namesOf(util.tcpConnectionsByRoomId(ids.value(0)));
        break;
    case Lookup::ByMutualRooms:
        result = namesOf(util.tcpConnectionsByMutualRooms(ids.value(0)));
        break;
    case Lookup::ByMutualRoomsAndAdmins:
        // For user 5 the room gives b2 and e, and the administrators add d; d still stands before
        // e, so administrators are not simply appended.
        result = namesOf(util.tcpConnectionsByMutualRoomsAndAdmins(ids.value(0)));
        break;
    case Lookup::SessionsByUserIds:
        // Unlike the connection lookup, repeats are kept here: "1 1" gives "a2 a1 a2 a1", while
        // user 6 without a session adds nothing.
        result = namesOf(m_pool->userSessionsByUserIds(ids));
        break;
    case Lookup::SessionsByRoomIds:
        // "11 10" gives b and e from room 11, then a2, a1 and d from room 10; user 2 is in both
        // rooms and is listed once.
        result = namesOf(m_pool->userSessionsByRoomIds(ids));
        break;
    }
    EXPECT_EQ(result, QString::fromLatin1(row.expected)) << "lookup " << int(row.lookup) << " of " << row.argument;
}

INSTANTIATE_TEST_SUITE_P(Lookups, TorvexServerUtilTest, testing::ValuesIn(lookupCases));

// Runs once without a table row, so GetParam must not be called here.
TEST_F(TorvexServerUtilTest, AllSessionsGiveOneConnectionEach)
{
    QStringList names = namesOf(TorvexServerUtil(m_pool.get()).tcpConnectionsOfAllUserSessions())
                            .split(QLatin1Char(' '));
    // Sorted because this test does not fix the order across users. The connection "lonely" is
    // missing from the result since no session has its id.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b2"),
                                  QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}));
}

} // namespace
