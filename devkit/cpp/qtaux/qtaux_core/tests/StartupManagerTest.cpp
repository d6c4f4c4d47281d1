/*
 * Checks the start-at-logon support from both ends: recognising the --autostart switch, and
 * writing or removing the XDG autostart entry that passes it. Table tests cover the text rules for
 * arguments, Exec lines and names. The registration tests redirect XDG_CONFIG_HOME to a temporary
 * folder, call StartupManager or StartupManagerXdgImpl, and then look at the files left there. The
 * desktop-file-validate tool must be installed, as it judges the entries produced.
 */
#include "startup/StartupManager.h"

#include "startup/impl/StartupManagerXdgImpl.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using qtaux_core_impl::StartupManagerXdgImpl;

namespace {

struct ArgumentsCase
{
    const char *name;
    std::vector<const char *> arguments;
    bool autostart;
};

class StartupManagerArgumentsTest : public testing::TestWithParam<ArgumentsCase>
{
};

// The whole argument has to equal --autostart, case included. The first item is passed over
// because it holds the program's own name, and an empty list gives false.
TEST_P(StartupManagerArgumentsTest, FindsTheExactSwitch)
{
    QStringList arguments;
    for (const char *argument : GetParam().arguments)
        arguments.append(QString::fromUtf8(argument));
    EXPECT_EQ(StartupManager::hasAutostartArgument(arguments), GetParam().autostart);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StartupManagerArgumentsTest,
    testing::Values(ArgumentsCase{"Alone", {"/usr/bin/app", "--autostart"}, true},
                    ArgumentsCase{"AmongOthers", {"/usr/bin/app", "-v", "--autostart", "file"}, true},
                    ArgumentsCase{"Last", {"/usr/bin/app", "-v", "--autostart"}, true},
                    ArgumentsCase{"None", {"/usr/bin/app"}, false},
                    ArgumentsCase{"Empty", {}, false},
                    ArgumentsCase{"WithValue", {"/usr/bin/app", "--autostart=1"}, false},
                    ArgumentsCase{"OtherCase", {"/usr/bin/app", "--Autostart"}, false},
                    ArgumentsCase{"InsideAnother", {"/usr/bin/app", "x--autostartx"}, false},
                    ArgumentsCase{"SingleDash", {"/usr/bin/app", "-autostart"}, false},
                    ArgumentsCase{"ProgramNameIsNoArgument", {"--autostart"}, false}),
    rowName<ArgumentsCase>);

// The ASSERT is the precondition: if the test program itself had been run with the switch, the
// check below would have no meaning.
TEST(StartupManagerTest, TheTestsWereNotStartedAtLogon)
{
    ASSERT_FALSE(QCoreApplication::arguments().contains("--autostart"));
    EXPECT_FALSE(StartupManager::wasStartedAtSystemStartup());
}

struct ExecCase
{
    const char *name;
    const char *path;
    const char *exec; // as the bytes of the file
};

class StartupManagerExecTest : public testing::TestWithParam<ExecCase>
{
};

TEST_P(StartupManagerExecTest, QuotesAndEscapesThePath)
{
    const ExecCase &row = GetParam();
    EXPECT_EQ(StartupManagerXdgImpl::execValue(QString::fromUtf8(row.path)), QString::fromUtf8(row.exec));

    // desktop-file-validate judges the entry with that line as the desktop session reads it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString entryPath = dir.filePath("torvex.desktop");
    ASSERT_TRUE(writeFile(entryPath, StartupManagerXdgImpl::desktopEntry("Torvex", QString::fromUtf8(row.path))));
    QProcess validate;
    validate.start("desktop-file-validate", {entryPath});
    // This also fails when the tool cannot be started, so a missing desktop-file-validate shows up
    // as a failure and is not skipped.
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    // The message of the check above is evaluated only on failure, so after a success the output
    // is still there to be read. Text printed along with exit code 0 is caught here.
    EXPECT_EQ(validate.readAll(), "");
}

// Two layers of escaping meet in the Exec line. Inside double quotes a backslash goes before a
// dollar sign, backtick, double quote or backslash; the desktop file format then needs each
// backslash of a string value doubled. So $ becomes \$ and then \\$ in the file, and one backslash
// becomes two and then four. A percent sign is doubled instead, since a single one would start a
// field code such as %u.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartupManagerExecTest,
    testing::Values(ExecCase{"Plain", "/opt/torvex/bin/app", R"("/opt/torvex/bin/app" --autostart)"},
                    ExecCase{"Blanks", "/opt/Torvex Server/app gui", R"("/opt/Torvex Server/app gui" --autostart)"},
                    ExecCase{"Dollar", "/opt/a$HOME/app", R"("/opt/a\\$HOME/app" --autostart)"},
                    ExecCase{"Percent", "/opt/100%u/app", R"("/opt/100%%u/app" --autostart)"},
                    ExecCase{"DoubleQuote", "/opt/say \"hi\"/app", R"("/opt/say \\"hi\\"/app" --autostart)"},
                    ExecCase{"Backtick", "/opt/back`tick/app", R"("/opt/back\\`tick/app" --autostart)"},
                    ExecCase{"Backslash", "/opt/back\\slash/app", R"("/opt/back\\\\slash/app" --autostart)"},
                    ExecCase{"SingleQuoteStaysAsIs", "/opt/it's/app", R"("/opt/it's/app" --autostart)"}),
    rowName<ExecCase>);

struct RunValueNameCase
{
    const char *name;
    const char *applicationName;
    const char *executable;
    const char *runValueName;
};

class StartupManagerRunValueNameTest : public testing::TestWithParam<RunValueNameCase>
{
};

// With an empty application name the file name of the executable is used, less a final .exe in
// either case: /opt/app.EXE gives app, while app.exe.old keeps its whole name because .exe is not
// at its end.
TEST_P(StartupManagerRunValueNameTest, PrefersTheApplicationName)
{
    const RunValueNameCase &row = GetParam();
    EXPECT_EQ(StartupManagerXdgImpl::runValueNameFor(row.applicationName, row.executable), row.runValueName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StartupManagerRunValueNameTest,
    testing::Values(RunValueNameCase{"ApplicationName", "Torvex Server GUI", "/opt/app.exe", "Torvex Server GUI"},
                    RunValueNameCase{"Executable", "", "/opt/torvex_server_gui", "torvex_server_gui"},
                    RunValueNameCase{"ExeEnding", "", "/opt/app.exe", "app"},
                    RunValueNameCase{"ExeEndingInCapitals", "", "/opt/app.EXE", "app"},
                    RunValueNameCase{"ExeInside", "", "/opt/app.exe.old", "app.exe.old"}),
    rowName<RunValueNameCase>);

// Registration into a temporary XDG config home, outside Qt's test locations.
class StartupManagerRegistrationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_configHome.isValid());
        m_previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
        // In test mode QStandardPaths ignores XDG_CONFIG_HOME and uses a location of its own, so
        // the mode has to be off for the redirection to take effect. TearDown turns it on again.
        QStandardPaths::setTestModeEnabled(false);
    }

    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // A null value means the variable was unset before, so it is removed; putting back an
        // empty text would leave it defined.
        if (m_previousConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
    }

    QString autostartDir() const { return m_configHome.filePath("autostart"); }
    QString entryPath() const { return autostartDir() + '/' + QCoreApplication::applicationName() + ".desktop"; }

    QTemporaryDir m_configHome;
    QByteArray m_previousConfigHome;
    LogCapture m_log;
};

TEST_F(StartupManagerRegistrationTest, RegisteringTwiceLeavesOneValidEntry)
{
    StartupManager::setStartAtSystemStartup(true);
    StartupManager::setStartAtSystemStartup(true);

    // Hidden files are listed too, so a stray second file of either kind would be noticed.
    EXPECT_EQ(QDir(autostartDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(entryPath()).fileName()});
    const QString executable = QCoreApplication::applicationFilePath();
    // The path is expected unescaped between the quotes, so the test program has to lie in a
    // folder without characters such as $ or % that the entry would escape.
    EXPECT_EQ(QString::fromUtf8(readFile(entryPath())),
              "[Desktop Entry]\nType=Application\nName=" + QCoreApplication::applicationName() + "\nExec=\""
                  + executable + "\" --autostart\n");
    QProcess validate;
    validate.start("desktop-file-validate", {entryPath()});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    EXPECT_EQ(m_log.count(), 0) << m_log.texts().join('\n').toStdString();
}

TEST_F(StartupManagerRegistrationTest, UnregisteringRemovesTheEntryAndSucceedsWhenAbsent)
{
    StartupManager::setStartAtSystemStartup(true);
    ASSERT_TRUE(QFileInfo::exists(entryPath()));
    // The first call deletes the entry and the second finds none; both return true, because the
    // wanted state is reached either way.
    EXPECT_TRUE(StartupManagerXdgImpl::unregisterApplication());
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    EXPECT_TRUE(StartupManagerXdgImpl::unregisterApplication());
    StartupManager::setStartAtSystemStartup(false);
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    EXPECT_EQ(m_log.count(), 0) << m_log.texts().join('\n').toStdString();
}

TEST_F(StartupManagerRegistrationTest, UnwritableAutostartFolderFailsWithALogLine)
{
    // A file where the folder should be: neither root nor the user can write an entry into it.
    ASSERT_TRUE(writeFile(autostartDir(), "not a folder"));
    EXPECT_FALSE(StartupManagerXdgImpl::registerApplication());
    // The whole list is compared, so exactly one critical message is allowed.
    EXPECT_EQ(m_log.texts(QtCriticalMsg),
              QStringList{"Cannot create directory: \"" + autostartDir() + "\" ."});
}

} // namespace
