#include "LauncherFixture.h"
#include "ServerProcess.h"
#include "WaitUntil.h"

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
        // A killed launcher leaves its single-instance segment in the system, keyed by a file of the runtime
        // directory; the last detachment removes it.
        for (const QString &name : QDir(path("runtime")).entryList({"*.shm"}, QDir::Files)) {
            QSharedMemory stale;
            stale.setNativeKey(path("runtime/" + name));
            stale.attach();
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
    QProcessEnvironment m_environment;
    QList<QProcess *> m_launchers;
};

TEST_F(LauncherProgramTest, ASecondLauncherWakesTheFirstAndExits)
{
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
