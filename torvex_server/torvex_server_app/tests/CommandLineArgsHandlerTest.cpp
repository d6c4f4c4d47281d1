/*
 * Runs the create-admin and change-password commands against an engine on a temporary database,
 * then checks the returned result, the log line, the user held by the engine and the hash in the
 * file. Each row of commandCases feeds the fixture: SetUp stores one user, the test runs the
 * command with a commit that notes how much was logged before it, and the outcome is compared with
 * the row. Two derived fixtures reuse that set-up for repeating a command and for a commit that
 * reports failure.
 */
#include "CommandLineArgsHandler.h"
#include "Engine.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TemporaryEngine.h"
#include "UserEngine.h"
#include "users/PasswordVerifier.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDebug>

namespace {

// A text as one value of the logging stream: in double quotes, inner quotes escaped.
QString quoted(const QString &text)
{
    QString result;
    // The temporary QDebug is destroyed at the end of this statement, so result is complete when
    // it is returned; nospace() stops the stream from adding a separator. A text such as The
    // "root" username comes back as "The \"root\" username".
    QDebug(&result).nospace() << text;
    return result;
}

// These constants are initialised at startup in order of definition, so they must stay above
// commandCases, which copies them.
const QString CreateFailed = QStringLiteral("Failed to create user with admin rights. ");
const QString UpdateFailed = QStringLiteral("Failed to update user password. ");
const QString GoodPassword = QStringLiteral("Str0ng-pass!");
const QString OldPassword = QStringLiteral("Old-pass-1");
// One character over the limit of 128 that the CreateLongPassword row expects to be reported.
const QString LongPassword = QString(129, QLatin1Char('a'));
// The one user stored before the command runs, unless a row says otherwise.
const QString ExistingName = QStringLiteral("carol");
// One second after the epoch, far before the clock readings taken in the test, so an updated
// modification time can't be mistaken for the stored one.
const qint64 ExistingTime = 1000;

struct CommandCase
{
    const char *name;
    bool isCreateAdmin;
    QString userName;
    QString password;
    bool expectedResult;
    QtMsgType expectedType;
    QString expectedLine;
    QString existingName = ExistingName;
};

class CommandLineArgsHandlerTest : public testing::TestWithParam<CommandCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_engine.isValid());
        // The setting is static and outlives the test, so it is made before the first hash here,
        // and TearDown puts the defaults back.
        ASSERT_TRUE(PasswordVerifier::setCostParameters({8, 1, 1}));
        UserProperties properties;
        properties.m_nickname = QStringLiteral("Carol C.");
        UserEngine *users = m_engine.engine().userEngine();
        // Suspended and not an admin is the opposite of what a created admin gets, so a password
        // change that touched status or rights would show up. The copy in m_existing is what the
        // test compares with later.
        m_existing = User(users->nextUserId(), GetParam().existingName, PasswordVerifier::fromPassword(OldPassword),
                          UserStatus::Suspended, false, properties, ExistingTime, ExistingTime);
        users->createUser(m_existing);
        TemporaryEngine::finishTurn();
    }
    void TearDown() override { PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters()); }

    static CommandLineArgs argsOf(const CommandCase &command)
    {
        CommandLineArgs args;
        args.m_isCreateAdmin = command.isCreateAdmin;
        args.m_isChangePassword = !command.isCreateAdmin;
        args.m_userName = command.userName;
        args.m_password = command.password;
        return args;
    }

    // The engine's own commit, which notes how many lines were logged when it ran.
    CommandLineArgsHandler::Commit commit(const LogCapture &log)
    {
        // The lambda holds this and a reference to log, so both must outlive the handler that
        // calls it. The count is taken before commitNow(), which lets the test tell a line logged
        // before the commit from one logged after it.
        return [this, &log] {
            m_linesBeforeCommit.append(log.count());
            return m_engine.commitNow();
        };
    }

    bool run(const CommandCase &command, const CommandLineArgsHandler::Commit &commit)
    {
        const CommandLineArgsHandler handler(argsOf(command), commit);
        return command.isCreateAdmin ? handler.executeCreateAdminCommand(&m_engine.engine())
                                     : handler.executeUpdateUserPasswordCommand(&m_engine.engine());
    }

    // The password hash in the file, read by another process.
    QString storedHash(const QString &userName) const
    {
        return SqliteCli(m_engine.databaseFilePath())
            .run(QStringLiteral("SELECT PASSWORD_HASH FROM USER WHERE USER_NAME = '%1'").arg(userName));
    }

    User stored(const QString &userName) { return m_engine.engine().userEngine()->findUserByUserName(userName); }

    TemporaryEngine m_engine;
    User m_existing;
    // For each commit the handler asked for, the number of lines logged before it.
    QList<int> m_linesBeforeCommit;
};

// A successful row must ask for exactly one commit, with no line logged yet, hence the list {0}; a
// refused row must not ask for a commit at all, hence the empty list.
TEST_P(CommandLineArgsHandlerTest, StoresWhatTheCommandMayChangeAndLogsOneLine)
{
    const CommandCase &command = GetParam();
    LogCapture log;
    // Taken on both sides of the command, so a timestamp that the command sets must lie between
    // before and after.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(run(command, commit(log)), command.expectedResult);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    // What is reported is in the file already, before the turn ends.
    EXPECT_EQ(m_linesBeforeCommit, command.expectedResult ? QList<int>{0} : QList<int>());
    if (command.expectedResult)
        EXPECT_TRUE(PasswordVerifier::check(command.password, storedHash(command.userName)));

    ASSERT_EQ(log.count(), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(log.entries()[0].type, command.expectedType);
    EXPECT_EQ(log.entries()[0].text, quoted(command.expectedLine));
    // Every string contains the empty string, so the CreateEmptyPassword row would fail this
    // check.
    if (!command.password.isEmpty())
        EXPECT_FALSE(log.entries()[0].text.contains(command.password));

    const User target = stored(command.userName);
    const bool isCreated = command.expectedResult && command.isCreateAdmin;
    const bool isChanged = command.expectedResult && !command.isCreateAdmin;
    EXPECT_EQ(m_engine.engine().userEngine()->selectAllUsers().size(), isCreated ? 2 : 1);
    if (isCreated) {
        EXPECT_TRUE(target.isAdmin());
        EXPECT_EQ(target.status(), UserStatus::Active);
        EXPECT_EQ(target.properties().m_nickname, QStringLiteral("Administrator ") + command.userName);
        EXPECT_EQ(target.createdUtcMillis(), target.lastModifiedUtcMillis());
        EXPECT_GE(target.createdUtcMillis(), before);
        EXPECT_LE(target.createdUtcMillis(), after);
    }
    if (isChanged) {
        EXPECT_EQ(target.userId(), m_existing.userId());
        EXPECT_EQ(target.isAdmin(), m_existing.isAdmin());
        EXPECT_EQ(target.status(), m_existing.status());
        EXPECT_EQ(target.properties(), m_existing.properties());
        EXPECT_EQ(target.createdUtcMillis(), ExistingTime);
        EXPECT_GE(target.lastModifiedUtcMillis(), before);
        EXPECT_LE(target.lastModifiedUtcMillis(), after);
        EXPECT_FALSE(target.checkPassword(OldPassword));
    }
    if (isCreated || isChanged) {
        EXPECT_TRUE(target.checkPassword(command.password));
        EXPECT_TRUE(PasswordVerifier::check(command.password, target.passwordHash()));
    } else {
        EXPECT_EQ(stored(m_existing.userName()), m_existing) << "the existing user stays as it was";
    }

    // The engine is closed first, so the file is looked at once more after the engine is done with
    // it. The text $argon2id$ is exactly ten characters long, so one user gives one prefix and a
    // created admin adds a second, joined by a space.
    m_engine.close();
    const QString prefixes = SqliteCli(m_engine.databaseFilePath())
                                 .run(QStringLiteral("SELECT group_concat(substr(PASSWORD_HASH, 1, 10), ' ') "
                                                     "FROM USER"));
    EXPECT_EQ(prefixes, isCreated ? QStringLiteral("$argon2id$ $argon2id$") : QStringLiteral("$argon2id$"));
}

// A name with a space shows how the commands differ: creating "ro ot" is refused, while changing
// the password of the stored "odd name" works. Rows 0 and 7 are picked by index further down, so a
// row inserted before them changes what those tests run.
const CommandCase commandCases[] = {
    {"CreateValid", true, QStringLiteral("root"), GoodPassword, true, QtInfoMsg,
     QStringLiteral("Admin account created. Username: root")},
    {"CreateNameTaken", true, ExistingName, GoodPassword, false, QtWarningMsg,
     CreateFailed + QStringLiteral("The \"carol\" username is already taken")},
    {"CreateInvalidName", true, QStringLiteral("ro ot"), GoodPassword, false, QtWarningMsg,
     CreateFailed + QStringLiteral("Use ASCII printable characters only")},
    {"CreateEmptyPassword", true, QStringLiteral("root"), QString(), false, QtWarningMsg,
     CreateFailed + QStringLiteral("Must be min 1 character(s) long")},
    {"CreateWeakPassword", true, QStringLiteral("root"), QStringLiteral("has space"), false, QtWarningMsg,
     CreateFailed + QStringLiteral("Use Latin letters, numbers and special characters")},
    {"CreateLongPassword", true, QStringLiteral("root"), LongPassword, false, QtWarningMsg,
     CreateFailed + QStringLiteral("Must be max 128 character(s) long")},
    {"ChangeUnknownUser", false, QStringLiteral("ghost"), GoodPassword, false, QtWarningMsg,
     QStringLiteral("User with username: ghost not found.")},
    {"ChangeKeepsEverythingButHashAndTime", false, ExistingName, GoodPassword, true, QtInfoMsg,
     QStringLiteral("Successfully updated password of user: carol")},
    {"ChangeWeakPassword", false, ExistingName, QStringLiteral("p\u00e4ss"), false, QtWarningMsg,
     UpdateFailed + QStringLiteral("Use Latin letters, numbers and special characters")},
    {"ChangeOfANameTheValidatorRefuses", false, QStringLiteral("odd name"), GoodPassword, true, QtInfoMsg,
     QStringLiteral("Successfully updated password of user: odd name"), QStringLiteral("odd name")},
};

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, CommandLineArgsHandlerTest, testing::ValuesIn(commandCases),
                         rowName<CommandCase>);

// A fixture class of its own gives this test its own suite, so it runs for the single row given to
// it and not for the whole table.
class CommandRepeatTest : public CommandLineArgsHandlerTest
{
};

TEST_P(CommandRepeatTest, SameCreateTwiceFailsOnTheNameTheSecondTime)
{
    CommandLineArgs args;
    args.m_isCreateAdmin = true;
    args.m_userName = QStringLiteral("root");
    args.m_password = GoodPassword;
    LogCapture log;
    CommandLineArgsHandler(args, commit(log)).execute(&m_engine.engine());
    // Read between the two runs, so the final comparison shows that the refused second run left
    // the first account as it was.
    const User first = stored(QStringLiteral("root"));
    CommandLineArgsHandler(args, commit(log)).execute(&m_engine.engine());

    const QString taken = CreateFailed + QStringLiteral("The \"root\" username is already taken");
    EXPECT_EQ(log.texts(),
              (QStringList{quoted(QStringLiteral("Admin account created. Username: root")), quoted(taken)}));
    EXPECT_EQ(stored(QStringLiteral("root")), first);
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, CommandRepeatTest, testing::Values(commandCases[0]), rowName<CommandCase>);

class CommandNotStoredTest : public CommandLineArgsHandlerTest
{
};

// A COMMIT that fails leaves nothing reported as done: the command's failure is logged instead.
TEST_P(CommandNotStoredTest, RefusedCommitReportsTheCommandAsFailed)
{
    const CommandCase &command = GetParam();
    LogCapture log;
    int commits = 0;
    // This commit stores nothing and reports failure; a count of 1 afterwards means that the
    // handler asked once and did not retry.
    EXPECT_FALSE(run(command, [&commits] {
        ++commits;
        return false;
    }));
    EXPECT_EQ(commits, 1);
    const QString failure = command.isCreateAdmin ? CreateFailed : UpdateFailed;
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{quoted(failure + QStringLiteral("The database did not store the change."))});
    EXPECT_EQ(log.count(QtInfoMsg), 0) << log.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TorvexServerApp, CommandNotStoredTest, testing::Values(commandCases[0], commandCases[7]),
                         rowName<CommandCase>);

} // namespace
