#include "ServerProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

constexpr int StartTimeoutMillis = 60000;

#ifdef NDEBUG
const QString applicationName = QStringLiteral("Torvex Server GUI");
#else
const QString applicationName = QStringLiteral("Torvex Server GUI Debug");
#endif

// The launcher program beside the test on the test's X display, with settings, runtime and data directories of
// its own.
class LauncherProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"config", "runtime", "data"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(name));
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("XDG_CONFIG_HOME", path("config"));
        m_environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        m_environment.insert("XDG_DATA_HOME", path("data"));
        // Both programs end by signal or right after start here; their leak reports are not the subject.
        m_environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    }

    void TearDown() override
    {
        for (QProcess *launcher : std::as_const(m_launchers)) {
            launcher->kill();
            launcher->waitForFinished();
            delete launcher;
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString launcherPath() const { return QCoreApplication::applicationDirPath() + "/torvex_server_gui"; }
    QString windowLockPath() const { return path("runtime/7b19e3a4-2c6f-48d0-b3e7-91a5f0d6c2e8.lock"); }

    void storeSettings(const QString &section, const QList<std::pair<QString, QString>> &values)
    {
        QSettings settings(path("config/Torvex/" + applicationName + ".conf"), QSettings::IniFormat);
        settings.beginGroup("common_configs/" + section);
        for (const auto &[key, value] : values)
            settings.setValue(key, value);
    }

    QProcess *startLauncher(const QStringList &arguments = {})
    {
        auto *launcher = new QProcess;
        m_launchers.append(launcher);
        launcher->setProcessEnvironment(m_environment);
        launcher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launcher->start(launcherPath(), arguments);
        return launcher;
    }

    static bool portAccepts(quint16 port)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(1000);
    }

    // The ids of the process's windows that are mapped.
    static QStringList visibleWindows(qint64 pid)
    {
        QProcess xdotool;
        xdotool.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
        xdotool.waitForFinished();
        return QString::fromUtf8(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QList<QProcess *> m_launchers;
};

TEST_F(LauncherProgramTest, ASecondLauncherWakesTheFirstAndExits)
{
    QProcess *first = startLauncher();
    ASSERT_TRUE(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(windowLockPath()), StartTimeoutMillis);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(first->processId()).isEmpty(), StartTimeoutMillis);

    QProcess *second = startLauncher();
    ASSERT_TRUE(second->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(visibleWindows(second->processId()).isEmpty());
    EXPECT_FALSE(visibleWindows(first->processId()).isEmpty());
}

// Started at logon and minimised: no window, the server starts by itself, and it ends with its launcher.
TEST_F(LauncherProgramTest, AutostartMinimisedStartsTheServerWithoutAWindow)
{
    const QString storageDir = path("storage");
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir));
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    storeSettings("general", {{"m_startAtSystemStartup", "TRUE"}, {"m_startMinimized", "TRUE"}});
    storeSettings("server_launch", {{"m_listenHost", "127.0.0.1"},
                                    {"m_listenPort", QString::number(port)},
                                    {"m_storageDir", storageDir}});
    QProcess *launcher = startLauncher({"--autostart"});
    QTRY_VERIFY_WITH_TIMEOUT(portAccepts(port), StartTimeoutMillis);
    EXPECT_TRUE(visibleWindows(launcher->processId()).isEmpty());

    // A launcher that dies takes its server with it.
    ::kill(static_cast<pid_t>(launcher->processId()), SIGKILL);
    ASSERT_TRUE(launcher->waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!portAccepts(port), StartTimeoutMillis);
}

TEST_F(LauncherProgramTest, StartedByHandWithStartMinimisedShowsTheWindow)
{
    storeSettings("general", {{"m_startAtSystemStartup", "TRUE"}, {"m_startMinimized", "TRUE"}});
    storeSettings("server_launch", {{"m_storageDir", path("storage")}});
    QProcess *launcher = startLauncher();
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(launcher->processId()).isEmpty(), StartTimeoutMillis);
    EXPECT_FALSE(QFileInfo::exists(ServerProcess::databaseFilePath(path("storage"))));
}

} // namespace
