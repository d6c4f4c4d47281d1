#include "LauncherFixture.h"
#include "MainThreadWait.h"
#include "ServerProcess.h"
#include "WaitUntil.h"

#include "impl/InstanceKey.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSharedMemory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "RowName.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
        m_runtimeDir = path("runtime");
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("XDG_CONFIG_HOME", path("config"));
        m_environment.insert("XDG_RUNTIME_DIR", m_runtimeDir);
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
        // A killed launcher leaves its single-instance segment in the system, keyed by a file of the runtime
        // directory; the last detachment removes it.
        for (const QString &name : QDir(m_runtimeDir).entryList({"*.shm"}, QDir::Files)) {
            QSharedMemory stale;
            stale.setNativeKey(m_runtimeDir + '/' + name);
            stale.attach();
        }
        // And with a long runtime directory, its socket's folder in the temporary directory.
        if (m_runtimeDir != path("runtime")) {
            const QString folder = QDir::tempPath() + '/' + instanceKey();
            QFile::remove(folder + '/' + instanceKey());
            QDir().rmdir(folder);
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QString instanceKey()
    {
        return qtaux_network_impl::InstanceKey::forNames(applicationName, "Torvex", QString(),
                                                         qtaux_network_impl::InstanceKey::currentUserName());
    }
    QString launcherPath() const { return QCoreApplication::applicationDirPath() + "/torvex_server_gui"; }
    QString windowLockPath() const { return m_runtimeDir + "/7b19e3a4-2c6f-48d0-b3e7-91a5f0d6c2e8.lock"; }

    // The launchers' runtime directory becomes a private folder whose path has the given length.
    void useRuntimeDirOfLength(int length)
    {
        const qsizetype padding = length - m_runtimeDir.size() - 1;
        ASSERT_GT(padding, 0);
        m_runtimeDir += '/' + QString(padding, 'r');
        ASSERT_TRUE(QDir().mkdir(m_runtimeDir));
        ASSERT_TRUE(QFile::setPermissions(m_runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_environment.insert("XDG_RUNTIME_DIR", m_runtimeDir);
    }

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

    // A launcher started at logon and minimised, whose server starts by itself on a free loopback port and is
    // accepting connections on return.
    void startAtLogonWithServer(QProcess **launcher, quint16 *port)
    {
        const QString storageDir = path("storage");
        ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir));
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        *port = probe.serverPort();
        probe.close();
        storeSettings("general", {{"m_startAtSystemStartup", "TRUE"}, {"m_startMinimized", "TRUE"}});
        storeSettings("server_launch", {{"m_listenHost", "127.0.0.1"},
                                        {"m_listenPort", QString::number(*port)},
                                        {"m_storageDir", storageDir}});
        *launcher = startLauncher({"--autostart"});
        QTRY_VERIFY_WITH_TIMEOUT(portAccepts(*port), StartTimeoutMillis);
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
        return runXdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    }

    // Whether the process catches SIGILL and SIGTRAP: the sanitizer catches SIGSEGV as well, these two only the
    // execution monitor, which the launcher installs as its event loop starts.
    static bool catchesFaultsOnItsMainThread(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:")) {
                const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
                const quint64 wanted = (quint64(1) << (SIGILL - 1)) | (quint64(1) << (SIGTRAP - 1));
                return (caught & wanted) == wanted;
            }
        }
        return false;
    }

    static QString runXdotool(const QStringList &arguments)
    {
        QProcess xdotool;
        xdotool.start("xdotool", arguments);
        xdotool.waitForFinished();
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    // The window that has the keyboard focus of the X server.
    static QString focusedWindow() { return runXdotool({"getwindowfocus"}); }

    // The report viewer's window, then Escape to it; the viewer, a process this test adopted, ends with 0.
    void expectReportWindowClosedByEscape()
    {
        QString windowId;
        ASSERT_TRUE(waitUntil(
            [&windowId] {
                windowId = runXdotool({"search", "--onlyvisible", "--name", "^Fatal Error - " + applicationName + "$"});
                return !windowId.isEmpty();
            },
            StartTimeoutMillis));
        const pid_t viewer = runXdotool({"getwindowpid", windowId}).toInt();
        ASSERT_GT(viewer, 0);
        EXPECT_TRUE(QDir(path("runtime")).entryList({"crash-report-*"}, QDir::Files).isEmpty())
            << "the hand-over file is removed once read";
        runXdotool({"windowfocus", "--sync", windowId});
        runXdotool({"key", "Escape"});
        int status = -1;
        const bool ended = waitUntil([&] { return waitpid(viewer, &status, WNOHANG) == viewer; },
                                           StartTimeoutMillis);
        if (!ended) {
            ::kill(viewer, SIGKILL);
            waitpid(viewer, nullptr, 0);
        }
        ASSERT_TRUE(ended);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // What a window manager does when the user closes a window: it sends the window WM_DELETE_WINDOW.
    static void closeWindow(const QString &windowId)
    {
        static const QString script = QStringLiteral(
            "import ctypes, sys\n"
            "x = ctypes.CDLL('libX11.so.6')\n"
            "x.XOpenDisplay.restype = ctypes.c_void_p\n"
            "x.XOpenDisplay.argtypes = [ctypes.c_char_p]\n"
            "x.XInternAtom.restype = ctypes.c_ulong\n"
            "x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]\n"
            "x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, "
            "ctypes.c_void_p]\n"
            "x.XFlush.argtypes = [ctypes.c_void_p]\n"
            "class ClientMessage(ctypes.Structure):\n"
            "    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),\n"
            "                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),\n"
            "                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),\n"
            "                ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 17)]\n"
            "display = x.XOpenDisplay(None)\n"
            "window = int(sys.argv[1])\n"
            "event = ClientMessage(type=33, window=window, format=32,\n"
            "                      message_type=x.XInternAtom(display, b'WM_PROTOCOLS', 0))\n"
            "event.data[0] = x.XInternAtom(display, b'WM_DELETE_WINDOW', 0)\n"
            "x.XSendEvent(display, window, 0, 0, ctypes.byref(event))\n"
            "x.XFlush(display)\n");
        EXPECT_EQ(QProcess::execute(TORVEX_PYTHON3, {"-c", script, windowId}), 0);
    }

    QString autostartFile() const { return path("config/autostart/" + applicationName + ".desktop"); }

    QTemporaryDir m_dir;
    QString m_runtimeDir;
    QProcessEnvironment m_environment;
    QList<QProcess *> m_launchers;
};

struct RuntimeDirCase
{
    const char *name;
    int length; // 0: the test's own short one
};

class LauncherHandOverTest : public LauncherProgramTest, public testing::WithParamInterface<RuntimeDirCase>
{
};

// Also where the runtime directory is too long for a local socket's address.
TEST_P(LauncherHandOverTest, ASecondLauncherWakesTheFirstAndExits)
{
    if (GetParam().length > 0)
        useRuntimeDirOfLength(GetParam().length);
    QProcess *first = startLauncher();
    ASSERT_TRUE(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(windowLockPath()), StartTimeoutMillis);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(first->processId()).isEmpty(), StartTimeoutMillis);
    ASSERT_FALSE(visibleWindows(first->processId()).contains(focusedWindow()));

    QProcess *second = startLauncher();
    ASSERT_TRUE(second->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(visibleWindows(second->processId()).isEmpty());
    EXPECT_FALSE(visibleWindows(first->processId()).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(first->processId()).contains(focusedWindow()), StartTimeoutMillis);

    // Ended politely, the first takes its socket with it.
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(first->exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(RuntimeDirs, LauncherHandOverTest,
                         testing::Values(RuntimeDirCase{"Short", 0}, RuntimeDirCase{"HundredCharacters", 100}),
                         rowName<RuntimeDirCase>);

// A later launcher that finds the running one's mark but cannot reach it says why on its error output and ends
// with 1, without a window.
TEST_F(LauncherProgramTest, ASecondLauncherThatCannotReachTheFirstSaysWhyAndEndsWithOne)
{
    QSharedMemory segment;
    segment.setNativeKey(m_runtimeDir + '/' + instanceKey() + ".shm");
    ASSERT_TRUE(segment.create(1)) << segment.errorString().toStdString();
    QProcess second;
    second.setProcessEnvironment(m_environment);
    second.start(launcherPath());
    ASSERT_TRUE(second.waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QString errors = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(errors.contains("Failed to connect to QLocalServer: \"")) << errors.toStdString();
}

// Started at logon and minimised: no window, the server starts by itself, and it ends with its launcher.
TEST_F(LauncherProgramTest, AutostartMinimisedStartsTheServerWithoutAWindow)
{
    QProcess *launcher = nullptr;
    quint16 port = 0;
    startAtLogonWithServer(&launcher, &port);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(visibleWindows(launcher->processId()).isEmpty());

    // A launcher that dies takes its server with it.
    ::kill(static_cast<pid_t>(launcher->processId()), SIGKILL);
    ASSERT_TRUE(launcher->waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!portAccepts(port), StartTimeoutMillis);
}

struct QuitSignalCase
{
    const char *name;
    int signal;
};

class LauncherQuitSignalTest : public LauncherProgramTest, public testing::WithParamInterface<QuitSignalCase>
{
protected:
    // The launcher's own log, where it writes how its server ended.
    QString launcherLog() const
    {
        QString text;
        const QDir logs(path("data/Torvex/" + applicationName + "/logs"));
        for (const QFileInfo &file : logs.entryInfoList(QDir::Files, QDir::Name)) {
            QFile log(file.filePath());
            if (log.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(log.readAll());
        }
        return text;
    }
};

// A termination request quits the launcher as its tray's Quit does: the server is asked to stop and does so
// itself, the settings and the start-at-logon entry are written, and the launcher ends with 0.
TEST_P(LauncherQuitSignalTest, StopsTheServerPolitelyAndEndsWithZero)
{
    QProcess *launcher = nullptr;
    quint16 port = 0;
    startAtLogonWithServer(&launcher, &port);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(QFileInfo::exists(autostartFile()));

    ::kill(static_cast<pid_t>(launcher->processId()), GetParam().signal);
    ASSERT_TRUE(launcher->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(launcher->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher->exitCode(), 0);
    EXPECT_FALSE(portAccepts(port));
    const QString log = launcherLog();
    EXPECT_TRUE(log.contains("Server stopped. Exit code: 0.")) << log.toStdString();
    EXPECT_FALSE(log.contains("is killed")) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(autostartFile()));
}

INSTANTIATE_TEST_SUITE_P(Signals, LauncherQuitSignalTest,
                         testing::Values(QuitSignalCase{"Term", SIGTERM}, QuitSignalCase{"Int", SIGINT},
                                         QuitSignalCase{"Hup", SIGHUP}),
                         rowName<QuitSignalCase>);

TEST_F(LauncherProgramTest, StartedByHandWithStartMinimisedShowsTheWindow)
{
    storeSettings("general", {{"m_startAtSystemStartup", "TRUE"}, {"m_startMinimized", "TRUE"}});
    storeSettings("server_launch", {{"m_storageDir", path("storage")}});
    QProcess *launcher = startLauncher();
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(launcher->processId()).isEmpty(), StartTimeoutMillis);
    EXPECT_FALSE(QFileInfo::exists(ServerProcess::databaseFilePath(path("storage"))));
}

// A fault on the launcher's main thread: the launcher dies by it, its report is filed, and a process of its own
// shows the report.
TEST_F(LauncherProgramTest, AFaultFilesTheReportAndShowsItInAViewerProcess)
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    storeSettings("server_launch", {{"m_storageDir", path("storage")}});
    QProcess *launcher = startLauncher();
    ASSERT_TRUE(waitUntil([&] { return !visibleWindows(launcher->processId()).isEmpty(); }, StartTimeoutMillis));
    ASSERT_TRUE(
        waitUntil([&] { return catchesFaultsOnItsMainThread(launcher->processId()); }, StartTimeoutMillis));
    ASSERT_TRUE(waitUntil([&] { return mainThreadWaitsInPoll(launcher->processId()); }, StartTimeoutMillis));
    const pid_t pid = static_cast<pid_t>(launcher->processId());
    ASSERT_EQ(syscall(SYS_tgkill, pid, pid, SIGSEGV), 0);
    ASSERT_TRUE(launcher->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(launcher->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(launcher->exitCode(), SIGSEGV);

    const QFileInfoList files = QDir(path("data/Torvex/" + applicationName + "/crash_reports"))
                                    .entryInfoList({"crash-*.log"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(files.constFirst().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(report.contains("\nThread: Main Thread\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("-------------------- Application Info\n\nApplication Name: " + applicationName + "\n"
                                "Application Version: 2.5.2.25062815\n"))
        << report.toStdString();
    expectReportWindowClosedByEscape();

}

TEST_F(LauncherProgramTest, TheHiddenSwitchShowsAHandOverFileAndRemovesIt)
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const QString file = path("runtime/crash-report-4242.txt");
    {
        QFile report(file);
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("Unable to continue\n");
    }
    // Started as the crashed launcher starts it: a process whose parent is gone, adopted by this test.
    QProcess starter;
    starter.setProcessEnvironment(m_environment);
    starter.setProgram(launcherPath());
    starter.setArguments({"--show-crash-report", file});
    ASSERT_TRUE(starter.startDetached());
    expectReportWindowClosedByEscape();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(LauncherProgramTest, TheHiddenSwitchLeavesOtherFilesAlone)
{
    const QString file = path("notes.txt");
    {
        QFile notes(file);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("mine");
    }
    QProcess *viewer = startLauncher({"--show-crash-report", file});
    ASSERT_TRUE(viewer->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(viewer->exitCode(), 1);
    EXPECT_TRUE(QFileInfo::exists(file));
}

struct ExitRegistrationCase
{
    const char *name;
    bool startAtSystemStartup;
    bool registeredBefore;
};

class LauncherExitTest : public LauncherProgramTest, public testing::WithParamInterface<ExitRegistrationCase>
{
};

// No tray host on this display: closing the window ends the launcher with 0, and on its way out it writes the
// start-at-logon registration as the switch says, naming the executable that ran.
TEST_P(LauncherExitTest, ClosingTheWindowEndsTheLauncherAndTheRegistrationFollowsTheSwitch)
{
    storeSettings("general", {{"m_startAtSystemStartup", GetParam().startAtSystemStartup ? "TRUE" : "FALSE"}});
    storeSettings("server_launch", {{"m_storageDir", path("storage")}});
    if (GetParam().registeredBefore) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(autostartFile()).absolutePath()));
        QFile stale(autostartFile());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[Desktop Entry]\nExec=/old/place/torvex_server_gui --autostart\n");
    }
    QProcess *launcher = startLauncher();
    QStringList windows;
    QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows(launcher->processId())).isEmpty(), StartTimeoutMillis);
    closeWindow(windows.first());
    ASSERT_TRUE(launcher->waitForFinished(StartTimeoutMillis));
    EXPECT_EQ(launcher->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher->exitCode(), 0);
    QFile registration(autostartFile());
    ASSERT_EQ(registration.exists(), GetParam().startAtSystemStartup);
    if (!GetParam().startAtSystemStartup)
        return;
    ASSERT_TRUE(registration.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(registration.readAll());
    EXPECT_TRUE(entry.contains(launcherPath())) << entry.toStdString();
    EXPECT_TRUE(entry.contains("--autostart")) << entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Switches, LauncherExitTest,
                         testing::Values(ExitRegistrationCase{"OnRegisters", true, false},
                                         ExitRegistrationCase{"OnRenamesTheExecutable", true, true},
                                         ExitRegistrationCase{"OffRemoves", false, true}),
                         rowName<ExitRegistrationCase>);

} // namespace
