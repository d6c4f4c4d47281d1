/*
 * Checks how session snapshots are stored, listed and deleted in a real SQLite database. Rows
 * enter through the DAO or are planted by a client on the same database path, which covers forms
 * the DAO itself does not write. The client also shows the raw columns after finishTurn, while
 * reads through the DAO show how a stored row is turned back into a snapshot.
 */
#include "storage_impl/UserSessionSnapshotDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageFixture.h"
#include "dao/UserDao.h"
#include "dao/UserSessionSnapshotDao.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class UserSessionSnapshotDaoImplTest : public StorageFixture
{
protected:
    UserSessionSnapshotDao *dao() { return storage().userSessionSnapshotDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    static UserSessionSnapshot snapshot(const QByteArray &sessionId, qint64 userId, qint64 lastAccessed)
    {
        return UserSessionSnapshot(sessionId, userId, properties(userId), lastAccessed);
    }

    // The properties depend on the user id alone, so a row planted by the client carries the same
    // bytes as one the DAO stores for that user.
    static UserSessionSnapshotProperties properties(qint64 userId)
    {
        return UserSessionSnapshotProperties(ClientType::Android, QStringLiteral("token-%1").arg(userId), QString(),
                                             "key", true);
    }

    static QString propertiesLiteral(qint64 userId)
    {
        // This is SQLite's blob literal, which lets the serialized bytes be pasted into a
        // statement.
        return "x'" + QString::fromLatin1(properties(userId).toByteArray().toHex()) + "'";
    }
};

TEST_F(UserSessionSnapshotDaoImplTest, TheSessionIdIsStoredAsHexInABlobAndDeletedByTheSameBinding)
{
    addUsers({5});
    const UserSessionSnapshot stored = snapshot(QByteArray::fromHex("0aff"), 5, 1234);
    dao()->insertUserSessionSnapshot(stored);
    finishTurn();
    // The two bytes 0a ff are stored as the four characters 0aff, but with blob type. PROPERTIES
    // is compared in upper case because SQLite's hex() writes it so.
    EXPECT_EQ(cli().run("SELECT USER_SESSION_ID, typeof(USER_SESSION_ID), USER_ID, hex(PROPERTIES), "
                        "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS FROM USER_SESSION_SNAPSHOT"),
              "0aff|blob|5|" + stored.properties().toByteArray().toHex().toUpper() + "|1234");
    EXPECT_EQ(dao()->allUserSessionSnapshots(), QList<UserSessionSnapshot>({stored}));

    // A row written as text with the same digits is another value to SQLite.
    cli().run("INSERT INTO USER_SESSION_SNAPSHOT VALUES ('0aff', 5, " + propertiesLiteral(5) + ", 1)");
    // The delete binds a blob, so it takes the first row and leaves the text row with the same
    // characters.
    dao()->deleteUserSessionSnapshotByUserSessionId(QByteArray::fromHex("0aff"));
    finishTurn();
    EXPECT_EQ(cli().run("SELECT USER_SESSION_ID, typeof(USER_SESSION_ID) FROM USER_SESSION_SNAPSHOT"), "0aff|text");

    struct stat status = {};
    // The test stops here if stat fails, since the mode would then say nothing about the file.
    ASSERT_EQ(::stat(QFile::encodeName(databasePath()).constData(), &status), 0);
    // The mask keeps the permission bits only. The database must be readable and writable by its
    // owner and closed to everyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(UserSessionSnapshotDaoImplTest, AllAndDeleteAll)
{
    addUsers({1, 2});
    EXPECT_TRUE(dao()->allUserSessionSnapshots().isEmpty());
    dao()->insertUserSessionSnapshot(snapshot("a", 1, 10));
    dao()->insertUserSessionSnapshot(snapshot("b", 2, 20));
    // No session has this id, so the delete is a quiet no-op and both rows remain.
    dao()->deleteUserSessionSnapshotByUserSessionId("c");
    EXPECT_EQ(dao()->allUserSessionSnapshots().size(), 2);
    dao()->deleteAllUserSessionSnapshots();
    EXPECT_TRUE(dao()->allUserSessionSnapshots().isEmpty());
}

TEST_F(UserSessionSnapshotDaoImplTest, DeletingByUserIdTakesEverySessionOfThatUserOnlyAndFreesTheUserRow)
{
    addUsers({1, 2});
    dao()->insertUserSessionSnapshot(snapshot("a", 1, 10));
    dao()->insertUserSessionSnapshot(snapshot("b", 1, 11));
    dao()->insertUserSessionSnapshot(snapshot("c", 2, 20));
    finishTurn();
    // A row of the user stored by another writer, with its id as text: matched by the user id all the same.
    cli().run("INSERT INTO USER_SESSION_SNAPSHOT VALUES ('0d', 1, " + propertiesLiteral(1) + ", 12)");

    // The sessions are deleted before the user they belong to, and the last query shows that the
    // user row could then go. User 3 has no sessions, so the second delete takes nothing.
    dao()->deleteUserSessionSnapshotsByUserId(1);
    dao()->deleteUserSessionSnapshotsByUserId(3);
    storage().userDao()->deleteUserByUserId(1);
    finishTurn();
    // The remaining id "c" is the byte 0x63 and is therefore stored as 63.
    EXPECT_EQ(cli().run("SELECT USER_SESSION_ID, USER_ID FROM USER_SESSION_SNAPSHOT"), "63|2");
    EXPECT_EQ(cli().run("SELECT USER_ID FROM USER"), "2");
}

TEST_F(UserSessionSnapshotDaoImplTest, ASessionIdThatIsNoHexIsLoggedAndReadAsEmpty)
{
    addUsers({3});
    finishTurn();
    cli().run("INSERT INTO USER_SESSION_SNAPSHOT VALUES ('xyz', 3, " + propertiesLiteral(3) + ", 77)");
    // Capturing starts after the row is planted, so the log holds what the read reports.
    LogCapture log;
    const QList<UserSessionSnapshot> snapshots = dao()->allUserSessionSnapshots();
    ASSERT_EQ(snapshots.size(), 1);
    // A bad id costs only the id: the row is still returned, with its user and time intact.
    EXPECT_TRUE(snapshots.at(0).userSessionId().isEmpty());
    EXPECT_EQ(snapshots.at(0).userId(), 3);
    EXPECT_EQ(snapshots.at(0).lastAccessedByClientUtcMillis(), 77);
    const QStringList critical = log.texts(QtCriticalMsg);
    // The decoder complains first and the DAO second. The count is asserted because the lines
    // below index into the list.
    ASSERT_EQ(critical.size(), 2) << critical.join('\n').toStdString();
    EXPECT_TRUE(critical.at(0).startsWith("Wrong hexEncoded arg:")) << critical.at(0).toStdString();
    EXPECT_EQ(critical.at(1), "Cannot parse userSessionIdStr: \"xyz\"");
}

} // namespace
