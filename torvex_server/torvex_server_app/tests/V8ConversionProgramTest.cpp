/*
 * Runs the server program on a storage directory that holds an old database and judges the
 * conversion from outside, by log lines, exit codes and the files left behind. The fixture creates
 * the old tables, each test adds its rows before the first start, and the new content is read
 * through the sqlite3 client only after the server has ended. The conversion works on a file with
 * the suffix .converting, and the final file name must not appear for an unfinished result.
 */
#include "ServerProgramTest.h"

#include "SqliteCli.h"
#include "V8Database.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace {

class V8ConversionProgramTest : public ServerProgramTest
{
protected:
    void SetUp() override
    {
        ServerProgramTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // before anything is created here.
        if (IsSkipped())
            return;
        ASSERT_TRUE(QDir().mkpath(storageDir()));
        m_v8.createTables();
    }

    QString v8Path() const { return storageDir() + QStringLiteral("/torvex_server_database_v8.db"); }
    QString convertingPath() const { return databaseFilePath() + QStringLiteral(".converting"); }

    // The initialiser reaches storageDir() of the base class, which is already constructed at this
    // point.
    V8Database m_v8{v8Path()};
};

TEST_F(V8ConversionProgramTest, ConvertsOnceAndTheStorageCompletesTheFile)
{
    m_v8.addMinimalContent();
    const auto first = startBoundServer();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->hasLine(QStringLiteral("Done converting database. ("))) << first->output().toStdString();
    first->sendSignal(SIGTERM);
    ASSERT_TRUE(first->waitForFinished());
    EXPECT_EQ(first->exitCode(), 0) << first->output().toStdString();

    const SqliteCli v9(databaseFilePath());
    EXPECT_EQ(v9.run(QStringLiteral("SELECT USER_NAME FROM USER WHERE USER_ID = 1")), QStringLiteral("anna"));
    EXPECT_EQ(v9.run(QStringLiteral("SELECT TEXT_MESSAGE_TEXT FROM TEXT_MESSAGE")), QStringLiteral("hello"));
    // The storage added what the conversion leaves to it.
    EXPECT_EQ(v9.run(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'USER_SESSION_SNAPSHOT'")),
              QStringLiteral("1"));

    const auto second = startBoundServer();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->hasLine(QStringLiteral("Start converting database from v8 to v9...")));
    second->sendSignal(SIGTERM);
    ASSERT_TRUE(second->waitForFinished());
}

TEST_F(V8ConversionProgramTest, AFailedConversionEndsTheProcessWithStatusOne)
{
    // Room 1 exists but user 99 does not, so the user reference is what fails. The old tables
    // carry no constraints and accept such a row.
    m_v8.exec(QStringLiteral("INSERT INTO ROOM VALUES (1, 0, 'General', 1);"
                             "INSERT INTO TEXT_MESSAGE VALUES (1, 99, 1, 0, 1, NULL, 3, NULL, 1, 1);"));
    const QByteArray before = m_v8.sha256();
    const auto server = startServer();
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 1) << server->output().toStdString();
    EXPECT_TRUE(server->hasLine(QStringLiteral("Database conversion failed: \"FOREIGN KEY constraint failed")))
        << server->output().toStdString();
    EXPECT_FALSE(server->hasLine(QStringLiteral("Successfully bound to ")));
    EXPECT_FALSE(QFile::exists(databaseFilePath()));
    EXPECT_FALSE(QFile::exists(convertingPath()));
    EXPECT_EQ(m_v8.sha256(), before);
}

TEST_F(V8ConversionProgramTest, ASecondServerOnTheSameOldDirectoryConvertsNothing)
{
    m_v8.addMinimalContent();
    const auto first = startBoundServer();
    ASSERT_TRUE(first);

    // The first server must still be running here, because its lock is what ends the second one.
    const auto second = startServer();
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->waitForFinished());
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(second->hasLine(QStringLiteral("Database is locked by another process.")));
    EXPECT_FALSE(second->hasLine(QStringLiteral("Start converting database from v8 to v9...")));
    first->sendSignal(SIGTERM);
    ASSERT_TRUE(first->waitForFinished());
}

} // namespace

namespace {

TEST_F(V8ConversionProgramTest, AKilledConversionLeavesNoDatabaseAndTheNextStartConvertsFully)
{
    m_v8.addMinimalContent();
    // The recursion yields 2 to 200001, which together with message 1 makes 200001 rows, enough
    // work for the signal to arrive while the table is being converted.
    m_v8.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 200001) "
                             "INSERT INTO TEXT_MESSAGE SELECT i, 1, 1, 0, 1, CAST('message ' || i AS BLOB), 3, NULL, "
                             "i, i FROM n"));
    const auto killed = startServer();
    ASSERT_TRUE(killed);
    ASSERT_TRUE(killed->waitForLine(QStringLiteral("    Converting TEXT_MESSAGE table...")))
        << killed->output().toStdString();
    // SIGKILL cannot be caught, so the process has no chance to clean up and the next start must
    // cope with what it left.
    killed->sendSignal(SIGKILL);
    ASSERT_TRUE(killed->waitForFinished());
    // A conversion that finished before the signal would say nothing about interruption, so the
    // test stops here in that case.
    ASSERT_FALSE(killed->hasLine(QStringLiteral("Done converting database."))) << "converted before the kill";
    EXPECT_FALSE(QFile::exists(databaseFilePath()));

    const auto next = startServer();
    ASSERT_TRUE(next);
    ASSERT_TRUE(next->waitForPort(120000) != 0) << next->output().toStdString();
    EXPECT_TRUE(next->hasLine(QStringLiteral("Done converting database. (")));
    EXPECT_FALSE(QFile::exists(convertingPath()));
    next->sendSignal(SIGTERM);
    ASSERT_TRUE(next->waitForFinished());
    // Read once the server has closed its file.
    EXPECT_EQ(SqliteCli(databaseFilePath()).count(QStringLiteral("TEXT_MESSAGE")), 200001);
}

} // namespace
