/*
 * Checks the user-to-room relation table on a test database. The tests write rows through the DAO,
 * then read them back in two ways: by its own selections, and by an SQLite command line that works
 * on the database file by its path. Users and rooms are added before the relations that name them.
 * Settings follow from the two ids by a fixed rule, so that a selection can be checked for the
 * right settings as well as the right pairs.
 */
#include "storage_impl/UserToRoomRelationDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/UserToRoomRelationDao.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Pairs = QList<QPair<qint64, qint64>>;

class UserToRoomRelationDaoImplTest : public StorageFixture
{
protected:
    UserToRoomRelationDao *dao() { return storage().userToRoomRelationDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // The settings depend on the ids, so that a row read with another's settings shows up: (2, 10)
    // has the even sum 12 and is pinned, (1, 10) is a moderator and not pinned, (3, 8) is neither.
    static UserToRoomRelation relation(qint64 userId, qint64 roomId)
    {
        UserToRoomRelationProperties properties;
        properties.m_isPinned = (userId + roomId) % 2 == 0;
        properties.m_isModerator = userId == 1;
        return UserToRoomRelation(userId, roomId, properties);
    }

    void addRelations(const Pairs &pairs)
    {
        for (const auto &pair : pairs)
            dao()->insertUserToRoomRelation(relation(pair.first, pair.second));
    }

    static Pairs pairsOf(const UserToRoomRelationSet &relations)
    {
        Pairs pairs;
        for (const UserToRoomRelation &relation : relations) {
            // The class name is needed, as the loop variable hides the function. Rows whose
            // settings an update changed would fail here, so the tests that update compare whole
            // relations instead.
            EXPECT_EQ(relation, UserToRoomRelationDaoImplTest::relation(relation.userId(), relation.roomId()));
            pairs.append({relation.userId(), relation.roomId()});
        }
        return pairs;
    }
};

TEST_F(UserToRoomRelationDaoImplTest, InsertAndUpdateBindTheirColumns)
{
    addUsers({3});
    addRooms({8});
    dao()->insertUserToRoomRelation(relation(3, 8));
    finishTurn();
    // hex() gives upper-case digits, so the expected bytes are brought to upper case too.
    EXPECT_EQ(cli().run("SELECT USER_ID, ROOM_ID, hex(PROPERTIES) FROM USER_TO_ROOM_RELATION"),
              "3|8|" + relation(3, 8).properties().toByteArray().toHex().toUpper());

    UserToRoomRelationProperties properties;
    properties.m_isArchived = true;
    dao()->updateUserToRoomRelation(UserToRoomRelation(3, 8, properties));
    // There is no row (3, 9), and the update must not add one.
    dao()->updateUserToRoomRelation(UserToRoomRelation(3, 9, properties));
    // With the ids swapped nothing matches; were user and room bound the wrong way round, this
    // would delete row (3, 8).
    dao()->deleteUserToRoomRelationByUserIdAndRoomId(8, 3);
    finishTurn();
    EXPECT_EQ(cli().run("SELECT USER_ID, ROOM_ID, hex(PROPERTIES) FROM USER_TO_ROOM_RELATION"),
              "3|8|" + properties.toByteArray().toHex().toUpper());
    EXPECT_EQ(dao()->findUserToRoomRelationByUserIdAndRoomId(3, 8), UserToRoomRelation(3, 8, properties));
}

TEST_F(UserToRoomRelationDaoImplTest, SelectionsAndTheirOrders)
{
    addUsers({1, 2, 3});
    addRooms({10, 20, 30});
    // Added out of order, so that a sorted result cannot come from the order of insertion.
    addRelations({{2, 20}, {1, 30}, {3, 10}, {1, 10}, {2, 10}});

    EXPECT_EQ(pairsOf(dao()->selectUserToRoomRelationsByUserId(1)), Pairs({{1, 10}, {1, 30}}));
    EXPECT_EQ(pairsOf(dao()->selectUserToRoomRelationsByRoomId(10)), Pairs({{1, 10}, {2, 10}, {3, 10}}));
    // The order goes by user before room: by room first, (2, 20) would lead.
    EXPECT_EQ(pairsOf(dao()->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>({30, 20}))),
              Pairs({{1, 30}, {2, 20}}));
    EXPECT_TRUE(dao()->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>()).isEmpty());
    EXPECT_TRUE(dao()->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>({40, 50})).isEmpty());
    EXPECT_EQ(pairsOf(dao()->selectAllUserToRoomRelations()), Pairs({{1, 10}, {1, 30}, {2, 10}, {2, 20}, {3, 10}}));
    // User 3 and room 20 both exist but are not related, which gives a null relation.
    EXPECT_TRUE(dao()->findUserToRoomRelationByUserIdAndRoomId(3, 20).isNull());
}

// Rows in key order whose settings repeat, change and change back, with a NULL column among them: each row
// keeps its own.
TEST_F(UserToRoomRelationDaoImplTest, BulkReadGivesEveryRowItsOwnProperties)
{
    addUsers({1, 2, 3});
    addRooms({10, 20, 30});
    addRelations({{1, 10}, {1, 20}, {2, 10}, {2, 20}, {2, 30}, {3, 10}, {3, 20}});
    finishTurn();
    // Set to NULL past the DAO: the read must then give default settings for (2, 20), not those of
    // the pinned row (2, 10) before it.
    cli().run("UPDATE USER_TO_ROOM_RELATION SET PROPERTIES = NULL WHERE USER_ID = 2 AND ROOM_ID = 20");
    UserToRoomRelationProperties moderatorOnly;
    moderatorOnly.m_isModerator = true;
    UserToRoomRelationProperties pinnedModerator = moderatorOnly;
    pinnedModerator.m_isPinned = true;
    // Row (1, 20) has these settings already, the same as (1, 10), while (3, 10) gets a
    // combination that no other row has.
    dao()->updateUserToRoomRelation(UserToRoomRelation(1, 20, moderatorOnly));
    dao()->updateUserToRoomRelation(UserToRoomRelation(3, 10, pinnedModerator));
    finishTurn();

    const UserToRoomRelationSet expected({relation(1, 10), UserToRoomRelation(1, 20, moderatorOnly), relation(2, 10),
                                          UserToRoomRelation(2, 20, {}), relation(2, 30),
                                          UserToRoomRelation(3, 10, pinnedModerator), relation(3, 20)});
    EXPECT_EQ(dao()->selectAllUserToRoomRelations(), expected);
}

TEST_F(UserToRoomRelationDaoImplTest, DeletionsByUserByRoomAndByPair)
{
    addUsers({1, 2});
    addRooms({10, 20});
    addRelations({{1, 10}, {1, 20}, {2, 10}, {2, 20}});
    // Once user 1 is gone, rooms 10 and 20 keep one row each, so the next deletion has to go by
    // room to leave (2, 10).
    dao()->deleteAllUserToRoomRelationsByUserId(1);
    EXPECT_EQ(pairsOf(dao()->selectAllUserToRoomRelations()), Pairs({{2, 10}, {2, 20}}));
    dao()->deleteAllUserToRoomRelationsByRoomId(20);
    EXPECT_EQ(pairsOf(dao()->selectAllUserToRoomRelations()), Pairs({{2, 10}}));
    dao()->deleteUserToRoomRelationByUserIdAndRoomId(2, 10);
    EXPECT_TRUE(dao()->selectAllUserToRoomRelations().isEmpty());
}

TEST_F(UserToRoomRelationDaoImplTest, BulkReadLogsItsCountAndDurationAlsoWhenEmpty)
{
    // The first round adds no rows, so without this call the storage could be created under the
    // capture and its log lines be counted.
    storage();
    for (int relationCount : {0, 2}) {
        if (relationCount == 2) {
            addUsers({1});
            addRooms({10, 20});
            addRelations({{1, 10}, {1, 20}});
        }
        // Made anew in each round and after the inserts, so that it holds the lines of the bulk
        // read alone.
        LogCapture log;
        EXPECT_EQ(dao()->selectAllUserToRoomRelations().size(), relationCount);
        const QStringList lines = log.texts(QtDebugMsg);
        ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.at(0), "Reading user-to-room relations...");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Read %1 relations in \\d+ millis\\.$").arg(relationCount))
                        .match(lines.at(1))
                        .hasMatch())
            << lines.at(1).toStdString();
    }
}

TEST_F(UserToRoomRelationDaoImplTest, MutualRoomsAlwaysHoldTheUserHimself)
{
    addUsers({1, 2, 3, 4});
    addRooms({10, 20, 30, 40});
    // With no relations at all the user is still in the result; the same holds below for user 4,
    // alone in room 40.
    EXPECT_EQ(dao()->userIdsByMutualRooms(1), FlatSet<qint64>({1}));
    addRelations({{4, 40}});
    EXPECT_EQ(dao()->userIdsByMutualRooms(4), FlatSet<qint64>({4}));
    addRelations({{2, 10}, {1, 10}, {1, 20}, {2, 20}, {3, 30}});
    // Users 1 and 2 share both rooms 10 and 20 but come once each; user 3, in room 30, stays out.
    EXPECT_EQ(dao()->userIdsByMutualRooms(2), FlatSet<qint64>({1, 2}));
    EXPECT_EQ(dao()->userIdsByMutualRooms(3), FlatSet<qint64>({3}));
}

TEST_F(UserToRoomRelationDaoImplTest, ASecondRelationOfTheSamePairFails)
{
    addUsers({1});
    addRooms({10});
    addRelations({{1, 10}});
    LogCapture log;
    try {
        addRelations({{1, 10}});
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        // Just the start is compared, so what follows the colon may differ.
        EXPECT_TRUE(exception.location().startsWith(
            "storage_impl::UserToRoomRelationDaoImpl::insertUserToRoomRelation:"));
    }
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

} // namespace
