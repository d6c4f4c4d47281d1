/*
 * Runs the server start script under bash with echo in the server's place, so a run ends at once
 * and its last output line is the argument list the server would have got. Each test runs the
 * script twice in one temporary directory, because what the first run leaves under run/ decides
 * what the second one prints and passes on. One test keeps the accounts file between the runs. The
 * parameterized one removes it, with or without a database file put into run/storage.
 */
#include "InitialAccountsSettings.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "ServerProcess.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct ScriptRun
{
    // Stays -1 when bash did not start or did not finish, so a caller's check for 0 fails on such
    // a run as well.
    int exitCode = -1;
    QStringList lines;
};

// The script with echo standing in for the server: its last line shows the arguments the server would get.
ScriptRun runScript(const QString &workingDirectory)
{
    ServerProcess process(QStringLiteral("/bin/bash"), {QStringLiteral(RUN_SERVER_SCRIPT), QStringLiteral("/bin/echo")});
    process.setWorkingDirectory(workingDirectory);
    if (!process.start() || !process.waitForFinished())
        return {};
    return {process.exitCode(), process.lines()};
}

TEST(RunServerScriptTest, WritesThePrivateAccountsFileOnceAndShowsThePasswordOnce)
{
    QTemporaryDir dir;
    const QString accountsFile = dir.filePath(QStringLiteral("run/initial-accounts.json"));
    const QString serverArguments = QStringLiteral(
        "--listen 127.0.0.1:7777 --storage-dir run/storage --initial-accounts run/initial-accounts.json");

    const ScriptRun first = runScript(dir.path());
    ASSERT_EQ(first.exitCode, 0) << first.lines.join('\n').toStdString();
    // value() gives an empty string for an index outside the list, so a run without output (index
    // -1) fails the comparison instead of stopping the test program.
    EXPECT_EQ(first.lines.value(first.lines.size() - 1), serverArguments);
    EXPECT_TRUE(first.lines.contains(QStringLiteral("The administrator's user name is: admin")));

    QString errorText;
    // The file is parsed rather than compared as text, since the password in it is not known
    // beforehand; only its form is checked below.
    const InitialAccountsSettings settings = InitialAccountsSettings::fromJson(readFile(accountsFile), &errorText);
    ASSERT_FALSE(settings.isNull()) << errorText.toStdString();
    EXPECT_EQ(settings.m_administratorUserName, QStringLiteral("admin"));
    EXPECT_EQ(settings.m_administratorNickname, QStringLiteral("Administrator"));
    EXPECT_TRUE(settings.m_testUsers.isEmpty());
    const QString password = settings.m_administratorPassword;
    // 24 characters out of 64 (26 + 26 + 10 + 2), none of which needs escaping in JSON.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{24}$")).match(password).hasMatch())
        << password.toStdString();
    EXPECT_TRUE(first.lines.contains(QStringLiteral("Its password is: ") + password));

    // On Unix Qt reports the rights of the current user beside those of the owner, so mode 0700 on
    // a directory of one's own reads as both sets. A single group or other bit would make the
    // values differ.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("run"))).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFileInfo(accountsFile).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Read between the runs: if the second run made the file anew, its bytes would differ from
    // these.
    const QByteArray accounts = readFile(accountsFile);
    const ScriptRun second = runScript(dir.path());
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.lines.value(second.lines.size() - 1), serverArguments);
    // The lines are joined so that the password is found inside a longer line too; contains() on
    // the list would match whole lines only.
    EXPECT_FALSE(second.lines.join('\n').contains(password));
    EXPECT_TRUE(second.lines.contains(
        QStringLiteral("The administrator's user name and password are in run/initial-accounts.json.")));
    EXPECT_EQ(readFile(accountsFile), accounts);
}

struct RemovedAccountsCase
{
    const char *name;
    // A database left in run/storage by the first run's server.
    bool isDatabaseKept;
    // Also tells whether the accounts file exists again after the second run. The hints at
    // '--change-password' and README.md are expected exactly when this is false.
    bool printsNewPassword;
    QString serverArguments;
};

// With a database kept, the expected arguments end at run/storage; without one, the script writes
// a new accounts file and passes it on.
const RemovedAccountsCase removedAccountsCases[] = {
    {"DatabaseKept", true, false, QStringLiteral("--listen 127.0.0.1:7777 --storage-dir run/storage")},
    {"NoDatabase", false, true,
     QStringLiteral("--listen 127.0.0.1:7777 --storage-dir run/storage --initial-accounts run/initial-accounts.json")},
};

class RunServerScriptRemovedAccountsTest : public testing::TestWithParam<RemovedAccountsCase>
{
};

// A new password is only worth printing where the server will create its account: in an empty database.
TEST_P(RunServerScriptRemovedAccountsTest, PrintsANewPasswordOnlyForAnEmptyDatabase)
{
    const RemovedAccountsCase &row = GetParam();
    QTemporaryDir dir;
    const QString accountsFile = dir.filePath(QStringLiteral("run/initial-accounts.json"));
    const ScriptRun first = runScript(dir.path());
    ASSERT_EQ(first.exitCode, 0) << first.lines.join('\n').toStdString();
    if (row.isDatabaseKept) {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("run/storage"))));
        // Echo makes no database, so the test puts a file of that name there itself; its two bytes
        // are not a real database.
        ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("run/storage/torvex_server_database_v9.db")), "db"));
    }
    // The removal fails if the first run wrote no accounts file, so this also checks the starting
    // point of the second run.
    ASSERT_TRUE(QFile::remove(accountsFile));

    const ScriptRun second = runScript(dir.path());
    ASSERT_EQ(second.exitCode, 0) << second.lines.join('\n').toStdString();
    EXPECT_EQ(second.lines.value(second.lines.size() - 1), row.serverArguments);
    const QString output = second.lines.join('\n');
    EXPECT_EQ(output.contains(QStringLiteral("Its password is: ")), row.printsNewPassword) << output.toStdString();
    EXPECT_EQ(QFileInfo::exists(accountsFile), row.printsNewPassword);
    EXPECT_EQ(output.contains(QStringLiteral("--change-password")), !row.printsNewPassword) << output.toStdString();
    EXPECT_EQ(output.contains(QStringLiteral("README.md")), !row.printsNewPassword) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(RunServerScript, RunServerScriptRemovedAccountsTest, testing::ValuesIn(removedAccountsCases),
                         rowName<RemovedAccountsCase>);

} // namespace
