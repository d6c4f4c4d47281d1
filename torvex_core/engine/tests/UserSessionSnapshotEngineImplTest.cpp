/*
 * Checks how session snapshots are saved, replaced in bulk, taken and deleted. Each test changes
 * the table through the engine and reads the outcome through storedRows(), which asks a separate
 * SQLite process and so shows the file rather than anything held in memory. Users 1 to 3 exist;
 * ids such as 99 stand for users who are gone.
 */
#include "EngineFixture.h"
#include "SqliteCli.h"
#include "UserSessionSnapshotEngine.h"

#include <gtest/gtest.h>

namespace {

class UserSessionSnapshotEngineImplTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        addUsers({1, 2, 3});
        finishTurn();
    }

    UserSessionSnapshotEngine *snapshots() { return engine().userSessionSnapshotEngine(); }
    // The session ids as the table holds them, in hexadecimal.
    QString storedRows()
    {
        finishTurn();
        // The sort order makes the text predictable: one line for each row, with a bar between
        // columns.
        return SqliteCli(databasePath())
            .run(QStringLiteral("SELECT USER_SESSION_ID, USER_ID, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS "
                                "FROM USER_SESSION_SNAPSHOT ORDER BY USER_SESSION_ID"));
    }
};

TEST_F(UserSessionSnapshotEngineImplTest, TakeReadsEverySnapshotThenEmptiesTheTable)
{
    snapshots()->replaceAllUserSessionSnapshots({snapshot("a", 1), snapshot("b", 2), snapshot("c", 3)});
    EventLog events(&engine());
    const QList<UserSessionSnapshot> taken = snapshots()->takeAllUserSessionSnapshots();
    EXPECT_EQ(taken.size(), 3);
    EXPECT_TRUE(taken.contains(snapshot("b", 2)));
    // A second take finds nothing, which shows that the first one emptied the store as well as
    // reading it.
    EXPECT_TRUE(snapshots()->takeAllUserSessionSnapshots().isEmpty());
    EXPECT_EQ(storedRows(), QString());
    EXPECT_TRUE(events.types().isEmpty());
}

TEST_F(UserSessionSnapshotEngineImplTest, ReplaceKeepsOnlySnapshotsOfExistingUsers)
{
    snapshots()->saveUserSessionSnapshot(snapshot("old", 1));
    snapshots()->replaceAllUserSessionSnapshots({snapshot("x", 1), snapshot("y", 2), snapshot("z", 99)});
    // "x" is 78 and "y" is 79 in hexadecimal. "z" is dropped for want of user 99, "old" because it
    // is not in the new list, and 100 is the access time when snapshot() is given none.
    EXPECT_EQ(storedRows(), QStringLiteral("78|1|100\n79|2|100"));
    snapshots()->replaceAllUserSessionSnapshots({});
    EXPECT_EQ(storedRows(), QString());
}

TEST_F(UserSessionSnapshotEngineImplTest, SaveReplacesTheSnapshotOfTheSameSession)
{
    snapshots()->saveUserSessionSnapshot(snapshot("s", 1, 100));
    // The same session now belongs to user 2, and one row remains: the session id alone decides
    // what is replaced.
    snapshots()->saveUserSessionSnapshot(snapshot("s", 2, 200));
    EXPECT_EQ(storedRows(), QStringLiteral("73|2|200"));
    // A session whose user is gone loses its earlier snapshot and gets none.
    snapshots()->saveUserSessionSnapshot(snapshot("s", 99, 300));
    EXPECT_EQ(storedRows(), QString());
}

TEST_F(UserSessionSnapshotEngineImplTest, DeleteRemovesOnlyTheNamedSession)
{
    snapshots()->replaceAllUserSessionSnapshots({snapshot("a", 1), snapshot("b", 2)});
    snapshots()->deleteUserSessionSnapshotByUserSessionId(QByteArrayLiteral("a"));
    // An id that is not stored changes nothing, so only "b", hexadecimal 62, is left.
    snapshots()->deleteUserSessionSnapshotByUserSessionId(QByteArrayLiteral("none"));
    EXPECT_EQ(storedRows(), QStringLiteral("62|2|100"));
}

} // namespace
