/*
 * Checks how the engine is put together and how it behaves as a whole: which objects it hands out,
 * in what order its children die, how events nest, and whether reads leave the database unlocked.
 * The tests get their engine from the fixture and mostly work through the relation engine, as its
 * writes raise the events and its reads are easy to repeat.
 */
#include "EngineFixture.h"
#include "LocalDataItemEngine.h"
#include "SqliteCli.h"
#include "ServerPropertyEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationEngine.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"

#include <gtest/gtest.h>

namespace {

class EngineImplTest : public EngineFixture
{
};

TEST_F(EngineImplTest, HandsOutItsEnginesAndTheDatabasePath)
{
    Engine &engine = this->engine();
    EXPECT_EQ(engine.databaseFilePathName(), databasePath());
    EXPECT_NE(engine.userToRoomRelationEngine(), nullptr);
    EXPECT_NE(engine.attachmentEngine(), nullptr);
    EXPECT_NE(engine.attachmentUploadTaskEngine(), nullptr);
    EXPECT_NE(engine.attachmentDownloadTaskEngine(), nullptr);
    EXPECT_NE(engine.localDataItemEngine(), nullptr);
    EXPECT_NE(engine.serverPropertyEngine(), nullptr);
    EXPECT_NE(engine.userSessionSnapshotEngine(), nullptr);
    EXPECT_EQ(engine.userToRoomRelationEngine()->parent(), &engine);
    EXPECT_EQ(engine.serverPropertyEngine()->parent(), &engine);
}

TEST_F(EngineImplTest, TakesTheCacheAsItsFirstChildAndDeletesItFirst)
{
    Engine &engine = this->engine();
    ASSERT_FALSE(engine.children().isEmpty());
    EXPECT_EQ(engine.children().first(), &storageCache());

    // The receivers below hold this list by reference, so closeEngine() has to run while it is in
    // scope. After that call the engine reference is dangling too, and only the list may be used.
    QStringList destroyed;
    QObject::connect(&storageCache(), &QObject::destroyed, [&] {
        destroyed.append(QStringLiteral("cache"));
    });
    QObject::connect(engine.userToRoomRelationEngine(), &QObject::destroyed, [&] {
        destroyed.append(QStringLiteral("relations"));
    });
    QObject::connect(engine.userSessionSnapshotEngine(), &QObject::destroyed, [&] {
        destroyed.append(QStringLiteral("snapshots"));
    });
    closeEngine();
    EXPECT_EQ(destroyed,
              (QStringList{QStringLiteral("cache"), QStringLiteral("relations"), QStringLiteral("snapshots")}));
}

TEST_F(EngineImplTest, NestedEventsReachEveryReceiverBeforeTheOuterDeliveryGoesOn)
{
    // No engine exists yet, so these rows go straight to the storage that the engine then takes
    // over.
    addUsers({1, 2});
    addRooms({10});
    Engine &engine = this->engine();
    QStringList deliveries;
    QObject::connect(&engine, &Engine::engineEvent, [&](const EngineEvent &event) {
        deliveries.append(QStringLiteral("first: ") + event.toString());
        // The cast is unchecked and relies on this test raising creation events only.
        const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
        // Reacting to user 1 alone ends the recursion: the nested event for user 2 creates nothing
        // more.
        if (created.userId() == 1)
            engine.userToRoomRelationEngine()->createUserToRoomRelation(relation(2, 10));
    });
    QObject::connect(&engine, &Engine::engineEvent, [&](const EngineEvent &event) {
        deliveries.append(QStringLiteral("second: ") + event.toString());
    });

    engine.userToRoomRelationEngine()->createUserToRoomRelation(relation(1, 10));

    // The receivers run inside the emit call. The first one gets user 1 and creates user 2 before
    // it returns, so both receivers see user 2 before the second one gets to user 1.
    EXPECT_EQ(deliveries, (QStringList{
                              QStringLiteral("first: UserToRoomRelationCreatedEngineEvent[m_userId=1, m_roomId=10]"),
                              QStringLiteral("first: UserToRoomRelationCreatedEngineEvent[m_userId=2, m_roomId=10]"),
                              QStringLiteral("second: UserToRoomRelationCreatedEngineEvent[m_userId=2, m_roomId=10]"),
                              QStringLiteral("second: UserToRoomRelationCreatedEngineEvent[m_userId=1, m_roomId=10]"),
                          }));
    finishTurn();
    EXPECT_EQ(engine.userToRoomRelationEngine()->userIdsByRoomId(10), FlatSet<qint64>(QList<qint64>{1, 2}));
}

TEST_F(EngineImplTest, AReadOnlyTurnBeginsNoTransaction)
{
    addUsers({1});
    addRooms({10});
    addRelation(1, 10);
    // Commits the set-up rows; their own open transaction would otherwise hold the write lock and
    // make the check at the end fail.
    finishTurn();
    Engine &engine = this->engine();
    // No event loop runs between these reads and the check, so a transaction begun by one of them
    // would still be open then.
    engine.userToRoomRelationEngine()->selectAllUserToRoomRelations();
    engine.userToRoomRelationEngine()->moderatorUserIdsByRoomId(10);
    engine.serverPropertyEngine()->smtpServerOptions();
    engine.localDataItemEngine()->selectLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    // Another process can take the write lock at once: nobody holds a transaction open.
    SqliteCli(databasePath()).run(QStringLiteral("BEGIN IMMEDIATE; COMMIT;"));
}

} // namespace
