/*
 * Checks which relations between users and rooms the engine accepts, which events it sends and
 * whom a deletion event names for notification. The tests start from one small set of memberships,
 * act through the engine and compare the events with what its queries or the database file then
 * show. Refused operations must leave one critical log line and no other trace. User 3, the only
 * member of two rooms, shows how the list of users to notify depends on the way a relation is
 * deleted.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "SqliteCli.h"
#include "UserToRoomRelationEngine.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"

#include <gtest/gtest.h>

namespace {

// Users 1 to 4; room 10 holds 1, 2 and 3 (2 moderates), room 20 holds 3 and 4, room 30 is empty.
class UserToRoomRelationEngineImplTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        addUsers({1, 2, 3, 4});
        addRooms({10, 20, 30});
        addRelation(1, 10);
        addRelation(2, 10, true);
        addRelation(3, 10);
        addRelation(3, 20);
        addRelation(4, 20);
        finishTurn();
    }

    UserToRoomRelationEngine *relations() { return engine().userToRoomRelationEngine(); }
};

TEST_F(UserToRoomRelationEngineImplTest, CreateStoresAndAnnounces)
{
    // Opened after SetUp, so it holds only what the test itself causes. It is checked before
    // finishTurn(), which means the event must arrive during the call.
    EventLog events(&engine());
    relations()->createUserToRoomRelation(relation(4, 30, true));
    EXPECT_EQ(events.texts(),
              QStringList{QStringLiteral("UserToRoomRelationCreatedEngineEvent[m_userId=4, m_roomId=30]")});
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath())
                  .run(QStringLiteral("SELECT USER_ID, ROOM_ID FROM USER_TO_ROOM_RELATION "
                                      "WHERE ROOM_ID = 30")),
              QStringLiteral("4|30"));
    EXPECT_TRUE(relations()->findUserToRoomRelationByUserIdAndRoomId(4, 30).properties().m_isModerator);
}

TEST_F(UserToRoomRelationEngineImplTest, UpdateReplacesThePropertiesAndAnnounces)
{
    EventLog events(&engine());
    relations()->updateUserToRoomRelation(relation(1, 10, true));
    EXPECT_EQ(events.texts(),
              QStringList{QStringLiteral("UserToRoomRelationUpdatedEngineEvent[m_userId=1, m_roomId=10]")});
    // Only user 2 moderated room 10 before, so the added 1 comes from the replaced properties.
    EXPECT_EQ(relations()->moderatorUserIdsByRoomId(10), ids({1, 2}));
}

struct RelationRefusalRow
{
    const char *name;
    int operation; // 0 create, 1 update, 2 delete
    qint64 userId;
    qint64 roomId;
    // The full text as logged, including the quotation marks that two of the messages carry.
    const char *line;
};

void PrintTo(const RelationRefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

class UserToRoomRelationRefusalTest : public UserToRoomRelationEngineImplTest,
                                      public testing::WithParamInterface<RelationRefusalRow>
{
};

TEST_P(UserToRoomRelationRefusalTest, OneCriticalLineNoChangeNoEvent)
{
    const RelationRefusalRow &row = GetParam();
    // Taken before the refused call and compared as a whole afterwards, so a change to any
    // relation would show, not only one to the pair in the row.
    const UserToRoomRelationSet before = relations()->selectAllUserToRoomRelations();
    EventLog events(&engine());
    LogCapture log;
    switch (row.operation) {
    case 0:
        relations()->createUserToRoomRelation(relation(row.userId, row.roomId, true));
        break;
    case 1:
        relations()->updateUserToRoomRelation(relation(row.userId, row.roomId, true));
        break;
    default:
        relations()->deleteUserToRoomRelation(row.userId, row.roomId);
        break;
    }
    // This fixes the total at one line, and the next check makes that line critical.
    EXPECT_EQ(log.texts(), QStringList{QString::fromLatin1(row.line)});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    // value(0) gives a default entry instead of failing when nothing was logged.
    EXPECT_TRUE(log.entries().value(0).file.isEmpty());
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(relations()->selectAllUserToRoomRelations(), before);
}

// The users and rooms named here all exist, so the relation alone causes each refusal: user 1 is
// already in room 10, user 4 is not in it, and user 1 is not in room 20.
INSTANTIATE_TEST_SUITE_P(Refusals, UserToRoomRelationRefusalTest,
                         testing::Values(RelationRefusalRow{"createExisting", 0, 1, 10, "UserToRoomRelation already exists"},
                                         RelationRefusalRow{"updateMissing", 1, 4, 10,
                                                    "\"UserToRoomRelation not found by userId=4 and roomId=10.\""},
                                         RelationRefusalRow{"deleteMissing", 2, 1, 20,
                                                    "\"UserToRoomRelation not found by userId=1 and roomId=20.\""}));

TEST_F(UserToRoomRelationEngineImplTest, LeavingOneRoomTellsEveryoneSharingAnyRoomWithTheUser)
{
    EventsOfClass<UserToRoomRelationDeletedEngineEvent> deleted(&engine());
    // User 4 shares only room 20 with user 3 and still appears in the list below, so the list has
    // to be gathered while the relation exists.
    relations()->deleteUserToRoomRelation(3, 20);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.at(0).userId(), 3);
    EXPECT_EQ(deleted.at(0).roomId(), 20);
    // Users 1 and 2 share only room 10 with user 3, and hear of it all the same.
    EXPECT_EQ(deleted.at(0).usersToNotify(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(relations()->findUserToRoomRelationByUserIdAndRoomId(3, 20).isNull());
}

TEST_F(UserToRoomRelationEngineImplTest, EmptyingARoomDeletesOneMemberAtATimeInAscendingOrder)
{
    QList<FlatSet<qint64>> membersSeenByReceiver;
    // The receiver queries the engine from inside the event, which records the members left in the
    // room at that very moment.
    QObject::connect(&engine(), &Engine::engineEvent, [&](const EngineEvent &) {
        membersSeenByReceiver.append(relations()->userIdsByRoomId(10));
    });
    EventsOfClass<UserToRoomRelationDeletedEngineEvent> deleted(&engine());

    relations()->deleteUserToRoomRelationsByRoomId(10);

    ASSERT_EQ(deleted.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(deleted.at(i).userId(), qint64(i + 1));
        EXPECT_EQ(deleted.at(i).roomId(), 10);
        // The list stays the same for all three events although users 1 and 2 are gone by the last
        // one. User 4, who shares room 20 with user 3, is not in it: emptying a room tells that
        // room's members only, unlike a single deletion.
        EXPECT_EQ(deleted.at(i).usersToNotify(), (QList<qint64>{1, 2, 3}));
    }
    // Each event was delivered before the next member was deleted.
    EXPECT_EQ(membersSeenByReceiver, (QList<FlatSet<qint64>>{ids({2, 3}), ids({3}), ids({})}));
    finishTurn();
    EXPECT_EQ(
        SqliteCli(databasePath()).run(QStringLiteral("SELECT COUNT(*) FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 10")),
        QStringLiteral("0"));
}

TEST_F(UserToRoomRelationEngineImplTest, RemovingAUserFromEveryRoomTellsTheSameUsersEachTime)
{
    EventsOfClass<UserToRoomRelationDeletedEngineEvent> deleted(&engine());
    relations()->deleteUserToRoomRelationsByUserId(3);
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted.at(0).roomId(), 10);
    EXPECT_EQ(deleted.at(1).roomId(), 20);
    EXPECT_EQ(deleted.at(0).usersToNotify(), (QList<qint64>{1, 2, 3, 4}));
    // By now user 3 has left room 10 and shares nothing with users 1 and 2. They are still named,
    // so the list must be settled before the first deletion.
    EXPECT_EQ(deleted.at(1).usersToNotify(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(relations()->roomIdsByUserId(3).isEmpty());

    EventLog events(&engine());
    LogCapture log;
    // With no relations left both bulk deletions do nothing and log nothing, whereas deleting a
    // single missing relation logs a critical line.
    relations()->deleteUserToRoomRelationsByUserId(3);
    relations()->deleteUserToRoomRelationsByRoomId(30);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(UserToRoomRelationEngineImplTest, QueriesAnswerForTheStoredRelations)
{
    EXPECT_EQ(relations()->roomIdsByUserId(3), ids({10, 20}));
    EXPECT_EQ(relations()->userIdsByRoomId(20), ids({3, 4}));
    // User 1 is only in room 10, so its three members are the answer, user 1 included.
    EXPECT_EQ(relations()->userIdsByMutualRooms(1), ids({1, 2, 3}));
    EXPECT_EQ(relations()->moderatorUserIdsByRoomId(10), ids({2}));
    EXPECT_TRUE(relations()->moderatorUserIdsByRoomId(20).isEmpty());
    // An unknown room gives an empty set, the same as a room without moderators.
    EXPECT_TRUE(relations()->moderatorUserIdsByRoomId(99).isEmpty());
    // Both relations come from room 20, as room 30 is empty.
    EXPECT_EQ(relations()->selectUserToRoomRelationsByRoomIds(ids({20, 30})).size(), 2);
    EXPECT_EQ(relations()->selectUserToRoomRelationsByUserId(3).roomIds(), ids({10, 20}));
    EXPECT_EQ(relations()->selectUserToRoomRelationsByRoomId(10).userIds(), ids({1, 2, 3}));
    EXPECT_EQ(relations()->selectAllUserToRoomRelations().size(), 5);
    EXPECT_TRUE(relations()->findUserToRoomRelationByUserIdAndRoomId(4, 10).isNull());
}

} // namespace
