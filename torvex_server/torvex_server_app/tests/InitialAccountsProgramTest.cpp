/*
 * Starts the server program on a prepared storage directory with an accounts file, stops it with
 * SIGTERM, and then looks at the database, the program's output and the log files. Calling
 * runOnce() again within one test acts as a restart, since the storage directory stays while the
 * accounts file is written anew. The tests cover the accounts made at the first start, the
 * commands --create-admin and --change-password run on such a directory, and that passwords and
 * their hashes stay out of output and logs.
 */
#include "ServerProgramTest.h"

#include "QtPrinters.h"
#include "SqliteCli.h"
#include "TestFiles.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QDir>
#include <QDirIterator>

#include <csignal>

namespace {

const QString AdminPassword = QStringLiteral("Adm1n-topsecret");
const QString AlicePassword = QStringLiteral("Alice-pass-77");
const QString BobPassword = QStringLiteral("Bob-pass-88");

// The three-argument arg() fills all places in one pass, so a percent sign in a password is not
// taken for a later place. A null adminPassword gives an empty "password" value, which the server
// reports as no administrator password.
QByteArray accountsJson(const QString &adminPassword)
{
    return QStringLiteral(R"({"administrator": {"user_name": "admin", "nickname": "Administrator", "password": "%1"},
        "test_users": [{"user_name": "alice", "display_name": "Alice", "password": "%2"},
                       {"user_name": "bob", "display_name": "Bob", "password": "%3"}]})")
        .arg(adminPassword, AlicePassword, BobPassword)
        .toUtf8();
}

// The server on a storage directory it has used before (no new key pair), with the accounts file and a log
// directory, run until it is bound and then stopped by SIGTERM.
class InitialAccountsProgramTest : public ServerProgramTest
{
protected:
    void SetUp() override
    {
        ServerProgramTest::SetUp();
        // A skip in the base SetUp only returns from that method, so without this check the
        // preparation would still run.
        if (IsSkipped())
            return;
        ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
    }

    // The process's whole output, or an empty text when it did not run to a clean stop.
    QString runOnce(const QByteArray &accounts, const QStringList &extraArguments = {})
    {
        EXPECT_TRUE(writeFile(path(QStringLiteral("accounts.json")), accounts));
        const auto server = startBoundServer(QStringList{QStringLiteral("--initial-accounts"), path("accounts.json"),
                                                         QStringLiteral("--log-dir"), path("logs")}
                                             + extraArguments);
        // The empty text tells callers that no server was started. A wrong exit code is recorded
        // as a test failure, and the output is returned all the same.
        if (!server)
            return QString();
        server->sendSignal(SIGTERM);
        EXPECT_TRUE(server->waitForFinished());
        EXPECT_EQ(server->exitCode(), 0) << server->output().toStdString();
        return server->output();
    }

    QStringList rows(const QString &sql) const
    {
        const QString text = SqliteCli(databaseFilePath()).run(sql);
        // Splitting an empty string gives one empty element, so a query without rows is handled
        // apart to give an empty list.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    bool checks(const QString &userName, const QString &password) const
    {
        const QStringList hashes =
            rows(QStringLiteral("SELECT PASSWORD_HASH FROM USER WHERE USER_NAME = '%1'").arg(userName));
        // The size check guards hashes[0] and makes an unknown user count as a failed check.
        return hashes.size() == 1 && PasswordVerifier::check(password, hashes[0]);
    }

    QString logFiles() const
    {
        QString text;
        QDirIterator files(path(QStringLiteral("logs")), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            text += QString::fromUtf8(readFile(files.next()));
        return text;
    }

    // Looks for the three passwords in plain form and as calcPasswordHash() gives them, and for
    // the part after the last $ of every stored hash. The stored hashes are read at the time of
    // the call, so the accounts must already be in the database for that last check to cover them.
    void expectNoSecretIn(const QString &text) const
    {
        for (const QString &password : {AdminPassword, AlicePassword, BobPassword}) {
            EXPECT_FALSE(text.contains(password)) << password.toStdString();
            EXPECT_FALSE(text.contains(User::calcPasswordHash(password))) << password.toStdString();
        }
        for (const QString &verifier : rows(QStringLiteral("SELECT PASSWORD_HASH FROM USER")))
            EXPECT_FALSE(text.contains(verifier.section(QLatin1Char('$'), -1)));
    }
};

TEST_F(InitialAccountsProgramTest, FirstStartMakesTheAccountsAndARestartMakesNothingNew)
{
    const QString firstOutput = runOnce(accountsJson(AdminPassword));
    ASSERT_FALSE(firstOutput.isEmpty());
    const QStringList contentQuery{QStringLiteral("SELECT USER_ID || ' ' || USER_NAME FROM USER ORDER BY USER_ID"),
                                   QStringLiteral("SELECT count(*) FROM ROOM"),
                                   QStringLiteral("SELECT count(*) FROM TEXT_MESSAGE")};
    QStringList firstContent;
    for (const QString &sql : contentQuery)
        firstContent += rows(sql);
    // Three users, then the count of rooms and the count of messages, in the order of
    // contentQuery.
    EXPECT_EQ(firstContent, (QStringList{"1 admin", "2 alice", "3 bob", "3", "3"}));
    EXPECT_TRUE(checks(QStringLiteral("admin"), AdminPassword));
    EXPECT_TRUE(checks(QStringLiteral("alice"), AlicePassword));
    EXPECT_TRUE(checks(QStringLiteral("bob"), BobPassword));
    expectNoSecretIn(firstOutput);
    expectNoSecretIn(logFiles());
    // An empty log would pass the check above without showing anything.
    EXPECT_FALSE(logFiles().isEmpty());

    const QString secondOutput = runOnce(accountsJson(AdminPassword));
    ASSERT_FALSE(secondOutput.isEmpty());
    QStringList secondContent;
    for (const QString &sql : contentQuery)
        secondContent += rows(sql);
    EXPECT_EQ(secondContent, firstContent);
    EXPECT_TRUE(checks(QStringLiteral("admin"), AdminPassword));
}

TEST_F(InitialAccountsProgramTest, WithoutAdministratorPasswordNothingIsMadeUntilCreateAdmin)
{
    const QString firstOutput = runOnce(accountsJson(QString()));
    EXPECT_TRUE(firstOutput.contains(
        QStringLiteral("Initial data not created: no administrator password in the initial accounts settings.")))
        << firstOutput.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM USER")), QStringList{"0"});

    // The newline ends the first line of the password file; the later check with AdminPassword
    // passes only if it is not taken into the password.
    ASSERT_TRUE(writeFile(path(QStringLiteral("password")), AdminPassword.toUtf8() + "\n"));
    const QString secondOutput =
        runOnce(accountsJson(QString()), {QStringLiteral("--create-admin"), QStringLiteral("--username"),
                                          QStringLiteral("root"), QStringLiteral("--password-file"), path("password")});
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("\"Admin account created. Username: root\"")))
        << secondOutput.toStdString();
    // The single row shows that the test users were not made either, though the accounts file
    // lists them.
    EXPECT_EQ(rows(QStringLiteral("SELECT USER_NAME || ' ' || IS_ADMIN FROM USER")), QStringList{"root 1"});
    EXPECT_TRUE(checks(QStringLiteral("root"), AdminPassword));
    expectNoSecretIn(secondOutput);
    expectNoSecretIn(logFiles());
}

TEST_F(InitialAccountsProgramTest, ChangePasswordReplacesTheStoredVerifier)
{
    ASSERT_FALSE(runOnce(accountsJson(AdminPassword)).isEmpty());
    const QString newPassword = QStringLiteral("N3w-password");
    // The accounts file still gives alice the old password, so this run also shows that a restart
    // does not write it back over the new one.
    const QString output = runOnce(accountsJson(AdminPassword),
                                   {QStringLiteral("--change-password"), QStringLiteral("--username"),
                                    QStringLiteral("alice"), QStringLiteral("--password"), newPassword});
    EXPECT_TRUE(output.contains(QStringLiteral("\"Successfully updated password of user: alice\"")))
        << output.toStdString();
    EXPECT_TRUE(checks(QStringLiteral("alice"), newPassword));
    EXPECT_FALSE(checks(QStringLiteral("alice"), AlicePassword));
    EXPECT_TRUE(checks(QStringLiteral("admin"), AdminPassword));
}

} // namespace
