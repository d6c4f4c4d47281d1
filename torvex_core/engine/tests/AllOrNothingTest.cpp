#include "Engine.h"
#include "EngineFixture.h"
#include "LocalDataItemEngine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/LocalDataItemDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/LocalDataItemCreatedEngineEvent.h"
#include "storage_cache/StorageCache.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the engine's reads answer through a cache, for the tables the rows below touch.
QString answersOf(Storage *cache)
{
    QStringList answers{cache->userToRoomRelationDao()->selectAllUserToRoomRelations().toString()};
    for (const LocalDataItem &item : cache->localDataItemDao()->selectLocalDataItemsByDataType(
             LocalDataItemDataType::TextMessagesReadTimestamps, -1))
        answers.append(item.toString());
    for (const UserSessionSnapshot &stored : cache->userSessionSnapshotDao()->allUserSessionSnapshots())
        answers.append(stored.toString());
    return answers.join(QLatin1Char('\n'));
}

enum class Failure {
    // Two snapshots of one session id: the table's key refuses the second insert.
    ReplaceSnapshotsWithARepeatedSessionId,
    // A trigger refuses the third read-timestamps item of 250 ids.
    LocalDataItemsThirdInsertRefused,
    // A trigger refuses the deletion of the room's third member.
    RoomRelationsThirdDeletionRefused,
};

struct FailureRow
{
    const char *name;
    Failure failure;
    // Given to the sqlite3 program once the set-up is committed.
    const char *trigger;
};

void PrintTo(const FailureRow &row, std::ostream *out)
{
    *out << row.name;
}

class AllOrNothingTest : public EngineFixture, public testing::WithParamInterface<FailureRow>
{
protected:
    void SetUp() override
    {
        addUsers({1, 2, 3});
        addRooms({10, 20});
        addRelation(1, 10);
        addRelation(2, 10);
        addRelation(3, 10);
        engine().userSessionSnapshotEngine()->saveUserSessionSnapshot(snapshot("kept", 1));
        engine().localDataItemEngine()->createLocalDataItem({500, 501}, 77);
        finishTurn();
        if (GetParam().trigger != nullptr)
            SqliteCli(databasePath()).run(QString::fromLatin1(GetParam().trigger));
    }

    void failingOperation()
    {
        switch (GetParam().failure) {
        case Failure::ReplaceSnapshotsWithARepeatedSessionId:
            engine().userSessionSnapshotEngine()->replaceAllUserSessionSnapshots(
                {snapshot("twice", 1), snapshot("twice", 2)});
            break;
        case Failure::LocalDataItemsThirdInsertRefused: {
            QList<qint64> ids;
            for (qint64 id = 1; id <= 250; ++id)
                ids.append(id);
            engine().localDataItemEngine()->createLocalDataItem(ids, 88);
            break;
        }
        case Failure::RoomRelationsThirdDeletionRefused:
            engine().userToRoomRelationEngine()->deleteUserToRoomRelationsByRoomId(10);
            break;
        }
    }
};

TEST_P(AllOrNothingTest, AFailureHalfwayLeavesNothingOfTheOperationAndTheTurnGoesOn)
{
    const QString rowsBefore = SqliteCli(databasePath()).allRowsButIdCounter();
    EventsOfClass<LocalDataItemCreatedEngineEvent> createdItems(&engine());
    EventLog events(&engine());
    QSignalSpy rolledBack(&engine(), &Engine::transactionRolledBack);
    QSignalSpy committed(&engine(), &Engine::transactionCommitted);

    EXPECT_THROW(failingOperation(), StorageException);
    // Every savepoint level the failure passed announces its rollback; the turn still waits for its COMMIT.
    EXPECT_GE(rolledBack.count(), 1);
    EXPECT_TRUE(engine().isTransactionOpen());

    // The cache forgot what the undone writes left in it: it answers as the database does.
    EXPECT_EQ(answersOf(&storageCache()), answersOf(&storage()));

    // A later write of the same turn is committed with the turn.
    engine().userToRoomRelationEngine()->createUserToRoomRelation(relation(1, 20));
    engine().localDataItemEngine()->createLocalDataItem({900}, 99);
    finishTurn();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_FALSE(engine().isTransactionOpen());
    SqliteCli cli(databasePath());
    EXPECT_EQ(cli.run(QStringLiteral("SELECT COUNT(*) FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 20")),
              QStringLiteral("1"));
    // Apart from those two rows, every table is as it was before the failed operation.
    cli.run(QStringLiteral("DELETE FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 20; DELETE FROM LOCAL_DATA_ITEM "
                           "WHERE LOCAL_DATA_ITEM_ID = (SELECT MAX(LOCAL_DATA_ITEM_ID) FROM LOCAL_DATA_ITEM)"));
    EXPECT_EQ(cli.allRowsButIdCounter(), rowsBefore);

    // No id an event carried is handed out again.
    ASSERT_GE(createdItems.size(), 1u);
    const qint64 laterId = createdItems.events().back().localDataItem().localDataItemId();
    for (std::size_t i = 0; i + 1 < createdItems.size(); ++i)
        EXPECT_GT(laterId, createdItems.at(i).localDataItem().localDataItemId());
    if (GetParam().failure == Failure::LocalDataItemsThirdInsertRefused) {
        EXPECT_EQ(createdItems.size(), 3u);
    }
    if (GetParam().failure == Failure::RoomRelationsThirdDeletionRefused) {
        EXPECT_EQ(events.types().count(EngineEventType::UserToRoomRelationDeletedEngineEvent), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AllOrNothingTest,
    testing::Values(FailureRow{"replaceSnapshotsWithARepeatedSessionId",
                               Failure::ReplaceSnapshotsWithARepeatedSessionId, nullptr},
                    FailureRow{"localDataItemsThirdInsertRefused", Failure::LocalDataItemsThirdInsertRefused,
                               "CREATE TRIGGER REFUSE_THIRD_ITEM BEFORE INSERT ON LOCAL_DATA_ITEM "
                               "WHEN (SELECT COUNT(*) FROM LOCAL_DATA_ITEM) = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"},
                    FailureRow{"roomRelationsThirdDeletionRefused", Failure::RoomRelationsThirdDeletionRefused,
                               "CREATE TRIGGER REFUSE_THIRD_MEMBER BEFORE DELETE ON USER_TO_ROOM_RELATION "
                               "WHEN OLD.USER_ID = 3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"}),
    rowName<FailureRow>);

} // namespace

namespace {

class NestedAllOrNothingTest : public EngineFixture
{
};

// A receiver's own engine call fails inside the outer operation's delivery: both operations are undone, the
// inner one first, and the exception reaches the outer caller.
TEST_F(NestedAllOrNothingTest, AFailureInsideAReceiverUndoesTheOuterOperationToo)
{
    addUsers({1});
    addRooms({10});
    finishTurn();
    SqliteCli(databasePath())
        .run(QStringLiteral("CREATE TRIGGER REFUSE_ITEMS BEFORE INSERT ON LOCAL_DATA_ITEM "
                            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    QObject::connect(&engine(), &Engine::engineEvent, [this](const EngineEvent &) {
        engine().localDataItemEngine()->createLocalDataItem({1}, 5);
    });

    EXPECT_THROW(engine().userToRoomRelationEngine()->createUserToRoomRelation(relation(1, 10)), StorageException);

    EXPECT_TRUE(engine().userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(1, 10).isNull());
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath()).count(QStringLiteral("USER_TO_ROOM_RELATION")), 0);
}

} // namespace
