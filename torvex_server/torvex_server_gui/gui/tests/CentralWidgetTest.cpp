/*
 * Drives the launcher widget against small Python scripts that play the server. Child processes
 * run in real time and are awaited with a timeout, while the restart delay runs on the fixture's
 * test clock, so a test moves that clock itself to make a restart due. The first group covers
 * fields, start, restart and stop; the second covers the ways the launcher itself ends.
 */
#include "LauncherFixture.h"

#include "MLineEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <signal.h>

namespace {

using CentralWidgetTest = LauncherFixture;

// An upper limit in real time for a child to start, print or end; a wait returns as soon as its
// condition holds.
constexpr int ProcessTimeoutMillis = 20000;

TEST_F(CentralWidgetTest, FieldsShowTheStoredSettingsAndStartIsOffered)
{
    // The extra options are one string in the config and come out as two arguments below, after
    // the four fixed ones.
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"), "--log-dir /tmp/x");
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    EXPECT_EQ(m_widget->findChild<QComboBox *>("listenHost")->currentText(), "127.0.0.1");
    EXPECT_EQ(m_widget->findChild<MLineEdit *>("listenPort")->text(), "7777");
    EXPECT_EQ(m_widget->findChild<MLineEdit *>("storageDir")->text(), m_dir.filePath("storage"));
    EXPECT_EQ(m_widget->findChild<MLineEdit *>("otherOptions")->text(), "--log-dir /tmp/x");
    EXPECT_EQ(startStopButton()->text(), "Start");
    EXPECT_TRUE(fieldsEnabled());
    EXPECT_EQ(CentralWidget::serverArguments(),
              QStringList({"--listen", "127.0.0.1:7777", "--storage-dir", m_dir.filePath("storage"), "--log-dir",
                           "/tmp/x"}));
}

TEST_F(CentralWidgetTest, HostListHoldsOnlyIpv4AddressesAndKeepsTheTypedText)
{
    // The stored host is an IPv6 address: it may stand in the field, but the list must not offer
    // it.
    storeLaunchConfig("::1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    auto *host = m_widget->findChild<QComboBox *>("listenHost");
    ASSERT_GT(host->count(), 0);
    EXPECT_NE(host->findText("127.0.0.1"), -1);
    for (int i = 0; i < host->count(); ++i)
        EXPECT_FALSE(host->itemText(i).contains(':')) << host->itemText(i).toStdString();
    // Opening the list refills it. An equal count shows that the old entries were replaced, not
    // added to, and the text typed before must survive the refill.
    const int count = host->count();
    host->setEditText("10.1.2.3");
    host->showPopup();
    host->hidePopup();
    EXPECT_EQ(host->count(), count);
    EXPECT_EQ(host->currentText(), "10.1.2.3");
}

// The server exits at once: the controls keep showing Stop, and only 2000 ms of test time later it is started
// again.
TEST_F(CentralWidgetTest, AnEndedServerIsRestartedAfter2000Milliseconds)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(3)\n"));
    LogCapture log;
    m_widget->start();
    // Made after start(), so the test counts on the started signal being delivered only once the
    // event loop runs in the wait below.
    QSignalSpy started(process(), &QProcess::started);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, ProcessTimeoutMillis);
    QTRY_COMPARE_WITH_TIMEOUT(process()->state(), QProcess::NotRunning, ProcessTimeoutMillis);
    // An ordinary exit with code 3, not a crash: the restart does not depend on how the server
    // ended.
    EXPECT_EQ(process()->exitCode(), 3);
    EXPECT_EQ(startStopButton()->text(), "Stop");
    EXPECT_FALSE(fieldsEnabled());

    // The context ticks every 50 ms, so a timer is due within half a tick of its time.
    m_clock->tickAt(CentralWidget::RestartDelayMillis - 100);
    // At 1900 ms, two ticks early, nothing may have happened; at 2000 ms the timer is due.
    EXPECT_FALSE(log.contains(QtDebugMsg, "Restarting..."));
    EXPECT_EQ(started.count(), 1);
    m_clock->tickAt(CentralWidget::RestartDelayMillis);
    EXPECT_TRUE(log.contains(QtDebugMsg, "Restarting..."));
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, ProcessTimeoutMillis);
    // Each start logs its command line once, hence two. The storage path is in single quotes,
    // which displayText() adds only around white space, so the fixture's directory has a blank in
    // its path. The blank before the closing quote is the one that follows each argument.
    EXPECT_EQ(log.texts(QtInfoMsg).count(QString("Starting server with options: \"--listen 127.0.0.1:7777 "
                                                 "--storage-dir '%1' \"")
                                             .arg(m_dir.filePath("storage"))),
              2);
}

TEST_F(CentralWidgetTest, StopWhileWaitingCancelsTheRestart)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    LogCapture log;
    QSignalSpy started(process(), &QProcess::started);
    startStopButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, ProcessTimeoutMillis);
    QTRY_COMPARE_WITH_TIMEOUT(process()->state(), QProcess::NotRunning, ProcessTimeoutMillis);
    // The child has ended but a restart is due, so the same button now leads to stop(). With no
    // child left to end, that click only has to drop the wish to run and stop the timer.
    ASSERT_EQ(startStopButton()->text(), "Stop");
    startStopButton()->click();
    EXPECT_EQ(startStopButton()->text(), "Start");
    EXPECT_TRUE(fieldsEnabled());
    // Ten delays on, a timer left armed would have fired; the short wait then lets pending events
    // run.
    m_clock->tickAt(10 * CentralWidget::RestartDelayMillis);
    QTest::qWait(0);
    EXPECT_FALSE(log.contains(QtDebugMsg, "Restarting..."));
    EXPECT_EQ(started.count(), 1);
}

TEST_F(CentralWidgetTest, AServerIgnoringTerminateIsKilledAfter2000Milliseconds)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The script prints "ready" only after it has set the signal to be ignored. Without waiting
    // for that line, the signal could arrive earlier and end the script, and the kill would not be
    // tested.
    createWidget(writeFakeServer("stubborn", "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                             "print('ready', flush=True)\n"
                                             "time.sleep(600)\n"));
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(viewText().contains("\nready\n"), ProcessTimeoutMillis);
    // Captured from here on, so the list compared below holds only the warnings of the stop.
    LogCapture log;
    m_widget->stop();
    // stop() has blocked for its 2000 ms and sent the kill, but does not wait for its effect, so
    // the end of the process is awaited here.
    QTRY_COMPARE_WITH_TIMEOUT(process()->state(), QProcess::NotRunning, ProcessTimeoutMillis);
    EXPECT_EQ(process()->exitStatus(), QProcess::CrashExit);
    // For a child ended by a signal, the exit code is the signal's number.
    EXPECT_EQ(process()->exitCode(), SIGKILL);
    EXPECT_EQ(startStopButton()->text(), "Start");
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"Server did not stop within 2000 ms and is killed."});
}

TEST_F(CentralWidgetTest, APoliteServerEndsWithZeroOnStop)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The handler turns the signal into an ordinary exit with code 0, so the stop counts as normal
    // and not as a crash.
    createWidget(writeFakeServer("polite", "signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))\n"
                                           "print('ready', flush=True)\n"
                                           "time.sleep(600)\n"));
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(viewText().contains("\nready\n"), ProcessTimeoutMillis);
    LogCapture log;
    m_widget->stop();
    // Needs no wait: stop() returns after the child has ended, if that happens within its time
    // limit.
    EXPECT_EQ(process()->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(viewText().contains("Process finished. Exit code: 0.")) << viewText().toStdString();
    EXPECT_TRUE(log.contains(QtInfoMsg, "Server stopped. Exit code: 0.")) << log.texts().join('\n').toStdString();
}

// The child is told to end with its launcher: a launcher that dies leaves no server holding the lock.
TEST_F(CentralWidgetTest, TheChildGetsTerminateWhenTheLauncherDies)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The child asks the kernel for its own death signal and prints it, so no launcher has to die
    // for the test. Seeing SIGTERM shows that the setting made before the server program was
    // loaded still holds in it.
    createWidget(writeFakeServer("reporter", "import ctypes\n"
                                             "value = ctypes.c_int()\n"
                                             "ctypes.CDLL(None).prctl(2, ctypes.byref(value))\n"
                                             "print('death signal', value.value, flush=True)\n"));
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(viewText().contains(QString("\ndeath signal %1\n").arg(SIGTERM)), ProcessTimeoutMillis);
}

TEST_F(CentralWidgetTest, AMissingProgramEndsKeepRunningWithoutALoop)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The path names no file, so the launch itself fails and the error handler has to bring the
    // Start button back.
    createWidget(m_dir.filePath("no_such_server"));
    LogCapture log;
    m_widget->start();
    QTRY_COMPARE_WITH_TIMEOUT(startStopButton()->text(), QString("Start"), ProcessTimeoutMillis);
    EXPECT_EQ(process()->error(), QProcess::FailedToStart);
    EXPECT_TRUE(viewText().isEmpty() || !viewText().contains("Restarting..."));
    // Far beyond the restart delay: a timer armed by the failed launch's state change must have
    // been stopped.
    m_clock->tickAt(10 * CentralWidget::RestartDelayMillis);
    QTest::qWait(0);
    EXPECT_FALSE(log.contains(QtDebugMsg, "Restarting..."));
    EXPECT_TRUE(fieldsEnabled());
}

TEST_F(CentralWidgetTest, InvalidFieldsStartNothing)
{
    // An ordinary file takes the place of the storage directory. The other fields are valid, so
    // the check gets as far as its last step.
    QFile file(m_dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    storeLaunchConfig("127.0.0.1", 7777, file.fileName());
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    LogCapture log;
    QSignalSpy stateChanged(process(), &QProcess::stateChanged);
    m_widget->start();
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QString("Specified storage directory is not a directory: \"%1\"").arg(file.fileName())});
    // No state change at all means the process was not even tried.
    EXPECT_EQ(stateChanged.count(), 0);
    EXPECT_EQ(startStopButton()->text(), "Start");
}

// The edited field is stored at Start, lower-cased and trimmed, without leaving the field first; an
// out-of-range port keeps the stored one.
TEST_F(CentralWidgetTest, StartStoresTheEditedFields)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    // Changing the text marks the options as changed, but nothing reports the end of editing, so
    // start() itself has to store them.
    m_widget->findChild<QComboBox *>("listenHost")->setEditText("  LOCALHOST ");
    m_widget->findChild<MLineEdit *>("otherOptions")->setText(" --password 'top secret' ");
    LogCapture log;
    m_widget->start();
    const ServerLaunchConfig &stored = Config::global()->serverLaunchConfig();
    EXPECT_EQ(stored.m_listenHost, "localhost");
    EXPECT_EQ(stored.m_otherOptions, "--password 'top secret'");
    // Only the stored copy is trimmed and lower-cased; the field still shows what was typed.
    EXPECT_EQ(m_widget->findChild<QComboBox *>("listenHost")->currentText(), "  LOCALHOST ");
    // The process gets the real password as one argument with its quotes removed, while the log
    // line below shows asterisks.
    EXPECT_EQ(process()->arguments(), QStringList({"--listen", "localhost:7777", "--storage-dir",
                                                   m_dir.filePath("storage"), "--password", "top secret"}));
    EXPECT_TRUE(log.contains(QtInfoMsg, QString("Starting server with options: \"--listen localhost:7777 "
                                                "--storage-dir '%1' --password ****** \"")
                                            .arg(m_dir.filePath("storage"))))
        << log.texts().join('\n').toStdString();
    EXPECT_FALSE(log.texts().join('\n').contains("secret"));
    m_widget->stop();

    auto *port = m_widget->findChild<MLineEdit *>("listenPort");
    port->setText("65537");
    // Setting the text from code does not report the end of editing, so the signal is sent by
    // hand.
    emit port->editingFinished();
    // 65537 does not fit into 16 bits and would wrap to 1; the stored 7777 must stay instead.
    EXPECT_EQ(Config::global()->serverLaunchConfig().m_listenPort, 7777);
    port->setText("8080");
    emit port->editingFinished();
    EXPECT_EQ(Config::global()->serverLaunchConfig().m_listenPort, 8080);
}

TEST_F(CentralWidgetTest, SettingsButtonOpensThePanelOverTheWidget)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    m_widget->findChild<QPushButton *>("settings")->click();
    // The fixture's opener records the widgets it is asked to open over, so one click must give
    // one entry, the launcher widget.
    EXPECT_EQ(m_settingsOpener.m_hosts, QList<QWidget *>{m_widget.get()});
}

TEST_F(CentralWidgetTest, StartWhileRunningIsRefused)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("sleeper", "time.sleep(600)\n"));
    m_widget->start();
    LogCapture log;
    // The first launch may still be under way here; Starting is refused just like Running.
    m_widget->start();
    EXPECT_TRUE(log.contains(QtDebugMsg, "Server is already started."));
}

} // namespace

namespace {

using CentralWidgetEndTest = LauncherFixture;

// Signal 0 delivers nothing and only asks whether the process can be signalled. A child that has
// ended but was not yet collected by its parent would still count as existing.
bool processExists(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Quitting the launcher (the tray's Quit) ends the server although it runs.
TEST_F(CentralWidgetEndTest, AboutToQuitStopsTheServer)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("sleeper", "print('ready', flush=True)\ntime.sleep(600)\n"));
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(viewText().contains("\nready\n"), ProcessTimeoutMillis);
    // Raises the signal by name and runs its slots at once, without ending the test program.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // The script does not handle the signal, so it ends within the wait inside stop() and the
    // state is already settled here.
    EXPECT_EQ(process()->state(), QProcess::NotRunning);
    EXPECT_EQ(startStopButton()->text(), "Start");
}

// A quit while an edit is still in its field keeps the edit, as leaving the field would.
TEST_F(CentralWidgetEndTest, AboutToQuitKeepsAnEditStillInItsField)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("fake", "sys.exit(0)\n"));
    m_widget->findChild<MLineEdit *>("listenPort")->setText("8080");
    // The new text is only marked as changed so far; the stored port must not move before the
    // quit.
    EXPECT_EQ(Config::global()->serverLaunchConfig().m_listenPort, 7777);
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(Config::global()->serverLaunchConfig().m_listenPort, 8080);
}

TEST_F(CentralWidgetEndTest, TheServerNeverOutlivesTheWidget)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    createWidget(writeFakeServer("sleeper", "print('ready', flush=True)\ntime.sleep(600)\n"));
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(viewText().contains("\nready\n"), ProcessTimeoutMillis);
    // Read before the widget goes, since the process object is destroyed with it.
    const qint64 pid = process()->processId();
    // The destructor has to wait for the child's end, because the check that follows does not
    // wait.
    m_widget.reset();
    EXPECT_FALSE(processExists(pid));
}

} // namespace
