/*
 * Checks how a storage opens its file and when its writes are committed. The first write of a turn
 * opens a transaction, later writes join it, and the event loop commits it after the turn, unless
 * commits are paused or commitNow() comes first. Most checks compare two views: the storage's own
 * connection, which sees uncommitted rows, and the sqlite3 program, which sees what is committed.
 * Statement traces, signal spies and captured log lines show how often a commit or rollback took
 * place.
 */
#include "StorageImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "SqliteStatementTrace.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/UserDao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t permissionsOf(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    // If stat fails, the zeroed status makes the result 0.
    return status.st_mode & 07777;
}

class StorageImplTest : public StorageFixture
{
protected:
    // Runs as a separate program, so a count of 0 can mean that the rows are still uncommitted.
    SqliteCli cli() const { return SqliteCli(databasePath()); }
    // Looks up the storage's own connection, which is registered under the database path. The
    // false keeps Qt from opening it if it is closed, so statements run here share the storage's
    // transaction.
    QSqlDatabase connection() const { return QSqlDatabase::database(databasePath(), false); }
};

struct ConstructorFailureRow
{
    // Plain function pointers work here because the lambdas in the rows capture nothing; what they
    // need comes in as an argument.
    const char *name;
    // Made inside the temporary folder before the storage is built; returns the path to build it with.
    QString (*arrange)(const QDir &folder);
    QString (*expectedMessage)(const QString &path);
};

class StorageImplConstructorFailureTest : public testing::TestWithParam<ConstructorFailureRow>
{
};

TEST_P(StorageImplConstructorFailureTest, ThrowsItsTextUnloggedAndLeavesNoConnection)
{
    QTemporaryDir folder;
    const QString path = GetParam().arrange(QDir(folder.path()));
    // Listed after arrange() has run, so a difference at the end can only be something the
    // constructor left behind.
    const QStringList entriesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    LogCapture log;
    try {
        StorageImpl storage(path, nullptr);
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_EQ(exception.message(), GetParam().expectedMessage(path));
        EXPECT_TRUE(exception.location().startsWith("StorageImpl::StorageImpl:")) << exception.location().toStdString();
    }
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    // A connection name left registered would get in the way of a later storage on the same path.
    EXPECT_FALSE(QSqlDatabase::contains(path));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StorageImplConstructorFailureTest,
    testing::Values(
        ConstructorFailureRow{"EmptyPath", [](const QDir &) { return QString(); },
                              [](const QString &) { return QStringLiteral("The databaseFilePathName is empty."); }},
        ConstructorFailureRow{"FolderUnderARegularFile",
                              [](const QDir &folder) {
                                  // A regular file cannot have children, so creating plain/sub
                                  // fails before a database is opened. The message names that
                                  // folder and not the file.
                                  QFile file(folder.filePath("plain"));
                                  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                                  return folder.filePath("plain/sub/torvex.db");
                              },
                              [](const QString &path) {
                                  return QStringLiteral("Cannot create folder: ") + QFileInfo(path).absolutePath();
                              }},
        ConstructorFailureRow{"DirectoryAsTheFile",
                              [](const QDir &folder) {
                                  // The parent folder exists, so the folder step passes and the
                                  // failure comes from opening a directory as a database.
                                  EXPECT_TRUE(folder.mkdir("torvex.db"));
                                  return folder.filePath("torvex.db");
                              },
                              [](const QString &path) { return QStringLiteral("Cannot open database: ") + path; }}),
    rowName<ConstructorFailureRow>);

class StorageImplUmaskTest : public StorageImplTest, public testing::WithParamInterface<mode_t>
{
protected:
    // The umask belongs to the whole process, so TearDown() has to put the old one back for the
    // tests that follow.
    void SetUp() override { m_previousUmask = ::umask(GetParam()); }
    void TearDown() override { ::umask(m_previousUmask); }

    mode_t m_previousUmask = 0;
};

TEST_P(StorageImplUmaskTest, FoldersFileAndJournalAreTheOwnersOnly)
{
    const QString path = m_folder.filePath("one/two/torvex.db");
    StorageImpl storage(path, nullptr);
    EXPECT_EQ(permissionsOf(m_folder.filePath("one")), 0700u);
    EXPECT_EQ(permissionsOf(m_folder.filePath("one/two")), 0700u);
    EXPECT_EQ(permissionsOf(path), 0600u);

    // The insert leaves its transaction open, and the rollback journal exists only while it is. A
    // finishTurn() before the checks would delete the file they look at.
    storage.userDao()->insertUser(testUser(1, "olivia"));
    ASSERT_TRUE(QFileInfo::exists(path + "-journal"));
    EXPECT_EQ(permissionsOf(path + "-journal"), 0600u);
}

TEST_P(StorageImplUmaskTest, AnExistingFileIsNarrowed)
{
    QFile file(databasePath());
    // SQLite takes an empty file for a new database, so the storage can open this one, and its
    // mode must go from 0644 to 0600.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(databasePath()).constData(), 0644), 0);
    storage();
    EXPECT_EQ(permissionsOf(databasePath()), 0600u);
}

// Under 022 a folder requested as 0777 would become 0755, and under 0 it would stay 0777. The
// expected 0700 and 0600 therefore cannot come from the umask.
INSTANTIATE_TEST_SUITE_P(Umasks, StorageImplUmaskTest, testing::Values(mode_t(022), mode_t(0)));

TEST_F(StorageImplTest, KeepsTheRollbackJournal)
{
    storage().userDao()->insertUser(testUser(1, "peggy"));
    finishTurn();
    // WAL mode is recorded in the database file, so another program would report it here if the
    // storage had switched it on.
    EXPECT_EQ(cli().run("PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(QFileInfo::exists(databasePath() + "-wal"));
    EXPECT_EQ(connection().connectionName(), databasePath());
}

TEST_F(StorageImplTest, WritesOfOneTurnReachTheFileTogetherAfterTheTurn)
{
    storage().userDao()->insertUser(testUser(1, "quentin"));
    storage().userDao()->insertUser(testUser(2, "rupert"));
    // The storage reads its own uncommitted row, while the sqlite3 program still counts none. The
    // event loop has not run since the inserts, so no commit can have happened.
    EXPECT_EQ(storage().userDao()->findUserByUserId(2).userName(), "rupert");
    EXPECT_EQ(cli().count("USER"), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return cli().count("USER") == 2; }));
}

TEST_F(StorageImplTest, OneBeginAndCommitPerTurnThatWritesAndNoneForReads)
{
    storage();
    // Starts after the storage is open, so statements that create the schema are not counted.
    SqliteStatementTrace trace(databasePath());
    storage().userDao()->selectAllUsers();
    storage().userDao()->findUserByUserId(1);
    finishTurn();
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 0);
    EXPECT_EQ(trace.count("COMMIT"), 0);

    storage().userDao()->insertUser(testUser(1, "sybil"));
    storage().userDao()->deleteUserByUserId(1);
    // The delete joins the transaction that the insert began. The trace keeps adding up, so the
    // same 1 after finishTurn() means that no second transaction was begun.
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 1);
    EXPECT_EQ(trace.count("COMMIT"), 0);
    finishTurn();
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 1);
    EXPECT_EQ(trace.count("COMMIT"), 1);
}

TEST_F(StorageImplTest, DestructionCommitsTheOpenTurnWithoutAJournalPragmaOrCheckpoint)
{
    storage();
    SqliteStatementTrace trace(databasePath());
    storage().userDao()->insertUser(testUser(1, "trent"));
    // No event loop runs between the insert and this call, so the one COMMIT must come from the
    // destructor.
    closeStorage();
    EXPECT_EQ(trace.count("COMMIT"), 1);
    EXPECT_FALSE(trace.statements().join('\n').contains("PRAGMA")) << trace.statements().join('\n').toStdString();
    EXPECT_EQ(cli().count("USER"), 1);
}

TEST_F(StorageImplTest, OpeningAgainCreatesNothingAndKeepsTheRows)
{
    storage().userDao()->insertUser(testUser(1, "uma"));
    storage().userDao()->nextUserId();
    finishTurn();
    const QString schema = cli().run(".schema");
    reopenStorage();
    EXPECT_EQ(cli().run(".schema"), schema);
    EXPECT_EQ(storage().userDao()->findUserByUserId(1), testUser(1, "uma"));
    // The first storage handed out 1, so 2 shows that the counter was read back from the file and
    // did not start over.
    EXPECT_EQ(storage().userDao()->nextUserId(), 2);
}

TEST_F(StorageImplTest, AFailedCommitIsRolledBackAnnouncedAndLeavesTheNextTurnWorking)
{
    storage();
    // Runs before the storage has begun a transaction, so SQLite commits the table at once and it
    // survives the rollback below.
    ASSERT_TRUE(QSqlQuery(connection())
                    .exec("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))"));
    QSignalSpy rolledBack(&storage(), &Storage::transactionRolledBack);
    QSignalSpy committed(&storage(), &Storage::transactionCommitted);

    EXPECT_EQ(storage().userDao()->nextUserId(), 1);
    storage().userDao()->insertUser(testUser(1, "victor"));
    QSqlQuery probe(connection());
    ASSERT_TRUE(probe.exec("PRAGMA defer_foreign_keys = ON"));
    ASSERT_TRUE(probe.exec("INSERT INTO FK_PROBE VALUES (99)"));
    EXPECT_TRUE(storage().isTransactionOpen());

    LogCapture log;
    finishTurn();
    EXPECT_EQ(rolledBack.count(), 1);
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(log.count(QtCriticalMsg), 1) << log.texts().join('\n').toStdString();
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "FOREIGN KEY constraint failed"));
    // The failure is reported by the storage itself and does not travel on as an exception to the
    // application's handler.
    EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, "StorageException at"));

    const qint64 nextId = storage().userDao()->nextUserId();
    // Id 1 went out in the turn that was rolled back and is not given out a second time, although
    // its row is gone.
    EXPECT_EQ(nextId, 2);
    storage().userDao()->insertUser(testUser(nextId, "walter"));
    finishTurn();
    EXPECT_EQ(rolledBack.count(), 1);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(cli().run("SELECT USER_ID, USER_NAME FROM USER"), "2|walter");
    storage().userDao()->selectAllUsers();
    finishTurn();
    // A turn that only reads commits nothing, so the signal count stays at 1.
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(cli().count("FK_PROBE"), 0);
    // Ids 1 and 2 are used up, so the stored counter stands at 3 even though the first turn's
    // update was rolled back.
    EXPECT_EQ(cli().run("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = 1"), "3");
}

TEST_F(StorageImplTest, APausedCommitKeepsTheTransactionOpenAcrossTurnsUntilResumed)
{
    QSignalSpy committed(&storage(), &Storage::transactionCommitted);
    storage().setCommitPaused(true);
    storage().userDao()->insertUser(testUser(storage().userDao()->nextUserId(), "victor"));
    finishTurn();
    finishTurn();
    // A write of a later turn joins the open transaction.
    storage().userDao()->insertUser(testUser(storage().userDao()->nextUserId(), "walter"));
    finishTurn();
    EXPECT_TRUE(storage().isTransactionOpen());
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(cli().count("USER"), 0);

    // Ending the pause commits right here: the checks below pass without another finishTurn().
    storage().setCommitPaused(false);
    EXPECT_FALSE(storage().isTransactionOpen());
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(cli().count("USER"), 2);
}

struct CommitNowRow
{
    const char *name;
    // Must be true wherever breaksForeignKey is, because the insert opens the transaction that the
    // deferred check lives in.
    bool writes;
    // A deferred foreign key that the COMMIT refuses.
    bool breaksForeignKey;
    bool expectedResult;
    int expectedCommitted;
    int expectedRolledBack;
    // Rows in the USER table as the sqlite3 program counts them right after commitNow().
    int expectedRows;
};

class StorageImplCommitNowTest : public StorageImplTest, public testing::WithParamInterface<CommitNowRow>
{
};

// What is committed now is in the file before the turn ends, and the turn's end commits nothing again.
TEST_P(StorageImplCommitNowTest, StoresTheTurnsWritesBeforeTheTurnEnds)
{
    const CommitNowRow &row = GetParam();
    storage();
    ASSERT_TRUE(QSqlQuery(connection())
                    .exec("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))"));
    QSignalSpy rolledBack(&storage(), &Storage::transactionRolledBack);
    QSignalSpy committed(&storage(), &Storage::transactionCommitted);
    SqliteStatementTrace trace(databasePath());
    if (row.writes)
        storage().userDao()->insertUser(testUser(1, "xena"));
    if (row.breaksForeignKey) {
        QSqlQuery probe(connection());
        ASSERT_TRUE(probe.exec("PRAGMA defer_foreign_keys = ON"));
        ASSERT_TRUE(probe.exec("INSERT INTO FK_PROBE VALUES (99)"));
    }

    LogCapture log;
    EXPECT_EQ(storage().commitNow(), row.expectedResult);
    // Holds for a refused commit as well, since the storage then rolls the transaction back.
    EXPECT_FALSE(storage().isTransactionOpen());
    EXPECT_EQ(cli().count("USER"), row.expectedRows);
    EXPECT_EQ(log.count(QtCriticalMsg), row.expectedResult ? 0 : 1) << log.texts().join('\n').toStdString();
    finishTurn();
    // The trace counts attempts: RefusedByTheCommit also expects 1, though its COMMIT fails. A
    // second try at the turn's end would make it 2.
    EXPECT_EQ(trace.count("COMMIT"), row.writes ? 1 : 0);
    EXPECT_EQ(committed.count(), row.expectedCommitted);
    EXPECT_EQ(rolledBack.count(), row.expectedRolledBack);
    EXPECT_EQ(log.count(QtCriticalMsg), row.expectedResult ? 0 : 1) << "nothing more at the turn's end";
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageImplCommitNowTest,
                         testing::Values(CommitNowRow{"NothingWritten", false, false, true, 0, 0, 0},
                                         CommitNowRow{"Written", true, false, true, 1, 0, 1},
                                         CommitNowRow{"RefusedByTheCommit", true, true, false, 0, 1, 0}),
                         rowName<CommitNowRow>);

TEST_F(StorageImplTest, CommitNowStoresEvenWhilePaused)
{
    storage().setCommitPaused(true);
    storage().userDao()->insertUser(testUser(storage().userDao()->nextUserId(), "yusuf"));
    finishTurn();
    EXPECT_TRUE(storage().commitNow());
    EXPECT_FALSE(storage().isTransactionOpen());
    EXPECT_EQ(cli().count("USER"), 1);
    // The pause has nothing left to commit, so the count stays at 1.
    storage().setCommitPaused(false);
    EXPECT_EQ(cli().count("USER"), 1);
}

TEST_F(StorageImplTest, AnExceptionInAHandlerIsLoggedByTheApplicationAndTheTurnStillCommits)
{
    storage();
    LogCapture log;
    // The timer makes the inserts run inside the event loop, where the application catches what a
    // handler throws. Called directly, the exception would end up in the test itself.
    QTimer::singleShot(0, [this] {
        storage().userDao()->insertUser(testUser(1, "xavier"));
        // Repeats user id 1, so this insert throws. The first insert stays in the transaction and
        // is committed with the turn.
        storage().userDao()->insertUser(testUser(1, "yvonne"));
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return cli().count("USER") == 1; }));
    EXPECT_EQ(log.count(QtCriticalMsg), 2) << log.texts().join('\n').toStdString();
    const QStringList critical = log.texts(QtCriticalMsg);
    // Stops the test here if a line is missing, since at(1) below needs two entries.
    ASSERT_EQ(critical.size(), 2);
    EXPECT_TRUE(critical.at(1).startsWith("StorageException at storage_impl::UserDaoImpl::insertUser:"))
        << critical.at(1).toStdString();
    EXPECT_EQ(cli().run("SELECT USER_NAME FROM USER"), "xavier");
}

TEST_F(StorageImplTest, SavepointsNestAndRollBackOnlyTheirOwnWrites)
{
    storage();
    SqliteStatementTrace trace(databasePath());
    QSignalSpy rolledBack(&storage(), &Storage::transactionRolledBack);
    storage().openSavepoint();
    // A savepoint opens the turn's transaction by itself, before anything is written.
    EXPECT_EQ(trace.statements().value(0), "BEGIN TRANSACTION");
    storage().userDao()->insertUser(testUser(storage().userDao()->nextUserId(), "zara"));
    storage().openSavepoint();
    const qint64 discardedId = storage().userDao()->nextUserId();
    storage().userDao()->insertUser(testUser(discardedId, "abel"));
    // Ends the inner savepoint and takes back "abel"; the release then ends the outer one and
    // keeps "zara". Neither commits, which is left to finishTurn().
    storage().rollBackToSavepoint();
    storage().releaseSavepoint();
    // The signal is also sent when only a savepoint is rolled back, so listeners cannot take it to
    // mean that the whole turn is lost.
    EXPECT_EQ(rolledBack.count(), 1);

    EXPECT_EQ(storage().userDao()->nextUserId(), discardedId + 1);
    finishTurn();
    EXPECT_EQ(cli().run("SELECT USER_NAME FROM USER"), "zara");
}

TEST_F(StorageImplTest, RollingBackASavepointThatSqliteDroppedIsLoggedAndTheNextTurnCommits)
{
    storage();
    QSignalSpy rolledBack(&storage(), &Storage::transactionRolledBack);
    storage().openSavepoint();
    storage().userDao()->insertUser(testUser(1, "bella"));
    // Ends the transaction behind the storage's back. SQLite drops the savepoint and "bella" with
    // it, so the storage is about to roll back to something that no longer exists.
    ASSERT_TRUE(QSqlQuery(connection()).exec("ROLLBACK"));

    LogCapture log;
    EXPECT_NO_THROW(storage().rollBackToSavepoint());
    EXPECT_EQ(log.count(QtCriticalMsg), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(rolledBack.count(), 1);
    finishTurn();
    storage().userDao()->insertUser(testUser(2, "cyril"));
    finishTurn();
    // Still the one line from the failed rollback: neither the end of that turn nor the next
    // commit adds another.
    EXPECT_EQ(log.count(QtCriticalMsg), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(cli().run("SELECT USER_NAME FROM USER"), "cyril");
}

} // namespace
