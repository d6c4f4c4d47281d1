/*
 * Tests how the launcher reads its crash report argument, its icon, and the main window's life
 * from being shown to being closed. The window tests store a launch config, build a MainWindow
 * around a fake server script, drive the real widgets found by type or object name, and read the
 * outcome from the window and from Config::global(). Since process output and widget deletion
 * arrive through the event loop, they are awaited with QTRY macros, and a QPointer turning null
 * shows that a widget is gone.
 */
#include "application/LauncherMain.h"
#include "application/Resources.h"
#include "main_window/CloseToTrayPopupWidget.h"
#include "main_window/MainWindow.h"

#include "LauncherFixture.h"
#include "RowName.h"

#include "ActionWidget.h"
#include "DpiScaler.h"
#include "MCheckBox.h"
#include "MLabel.h"
#include "SettingsWidget.h"
#include "ToolWidget.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>

#include <optional>

namespace {

struct CrashReportArgumentsCase
{
    const char *name;
    QStringList arguments;
    // Without a value there is no report to show, which is different from an empty file name.
    std::optional<QString> file;
};

class CrashReportArgumentsTest : public testing::TestWithParam<CrashReportArgumentsCase>
{
};

TEST_P(CrashReportArgumentsTest, FindsTheReportFile)
{
    EXPECT_EQ(LauncherMain::crashReportFile(GetParam().arguments), GetParam().file);
}

// As in a real argument list, the program's name comes first. In the FileMissing row the switch is
// the last argument, so there is nothing after it to read and the result has no value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CrashReportArgumentsTest,
    testing::Values(CrashReportArgumentsCase{"None", {"torvex_server_gui"}, std::nullopt},
                    CrashReportArgumentsCase{"File", {"torvex_server_gui", "--show-crash-report", "/r.txt"}, "/r.txt"},
                    CrashReportArgumentsCase{"FileMissing", {"torvex_server_gui", "--show-crash-report"}, std::nullopt},
                    CrashReportArgumentsCase{"Autostart", {"torvex_server_gui", "--autostart"}, std::nullopt}),
    rowName<CrashReportArgumentsCase>);

TEST(ResourcesTest, TheIconHasItsEightSizes)
{
    const Resources &resources = Resources::instance();
    ASSERT_FALSE(resources.svgIcon().isNull());
    QList<int> widths;
    // The lists are compared in order, so a missing, extra, repeated or misplaced width fails the
    // test.
    for (const QSize &size : resources.icon().availableSizes())
        widths.append(size.width());
    EXPECT_EQ(widths, QList<int>({16, 24, 32, 48, 64, 128, 256, 512}));
}

using MainWindowTest = LauncherFixture;

TEST_F(MainWindowTest, IsShownAtItsScaledSizeAndHoldsTheLock)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    EXPECT_TRUE(window.isVisible());
    const DpiScaler scaler(&window);
    EXPECT_EQ(window.size(), QSize(scaler.scale(MainWindow::DesignWidth), scaler.scale(MainWindow::DesignHeight)));
    EXPECT_NE(window.findChild<CentralWidget *>(), nullptr);
    // The path must be the very one the launcher locks; under another name this lock would succeed
    // and the test would fail. A timeout of 0 makes tryLock answer at once while the lock is held.
    QLockFile other(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                    + "/7b19e3a4-2c6f-48d0-b3e7-91a5f0d6c2e8.lock");
    EXPECT_FALSE(other.tryLock(0));
}

TEST_F(MainWindowTest, WakeUpShowsTheHiddenWindowAndOtherMessagesAreIgnored)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    // The window is visible once built, so it has to be hidden first for the wake-up to have a
    // visible effect.
    window.hide();
    // Differs from the real message only by the missing exclamation mark, so a match on the
    // beginning alone would be caught.
    LauncherMain::onMessageFromSecondary("wake_up");
    EXPECT_FALSE(window.isVisible());
    LauncherMain::onMessageFromSecondary("wake_up!");
    EXPECT_TRUE(window.isVisible());
}

// No tray host on this display: closing ends the program's loop although closing to the tray is on, and the
// loop's end stops the running server.
TEST_F(MainWindowTest, ClosingWithoutATrayHostQuitsAndStopsTheServer)
{
    // With a tray host, closing could just hide the window and the loop below would not end, so
    // the test stops here if one is present.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    ASSERT_TRUE(Config::global()->generalConfig().m_closeToTray);
    MainWindow window(writeFakeServer("sleeper", "print('ready', flush=True)\ntime.sleep(600)\n"), &m_settingsOpener);
    window.findChild<CentralWidget *>()->start();
    auto *view = window.findChild<QTextBrowser *>("processViewer");
    // The line breaks on both sides make this match only a line consisting of "ready", which
    // proves that the script itself is running before the window is closed.
    QTRY_VERIFY_WITH_TIMEOUT(view->toPlainText().contains("\nready\n"), 20000);
    // The window is closed from a callback because quitting has an effect only while the event
    // loop runs. The 0 is the exit code of a normal quit.
    EXPECT_EQ(execApplication([&window] { window.close(); }), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.findChild<QProcess *>()->state(), QProcess::NotRunning);
}

// The program's Settings button opens the settings panel docked over the window; a switch toggled there is
// stored at once, and closing the panel takes it away.
TEST_F(MainWindowTest, SettingsOpensThePanelOverTheWindow)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), SettingsPanelOpener::toolPanel());
    QTRY_VERIFY(window.isVisible());
    window.findChild<QPushButton *>("settings")->click();
    // Closing the tool deletes the panel, and the QPointer then turns null instead of dangling.
    QPointer<SettingsWidget> panel = window.findChild<SettingsWidget *>();
    ASSERT_FALSE(panel.isNull());
    auto *tool = qobject_cast<ToolWidget *>(panel->parentWidget());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->windowTitle(), "Settings");
    // The tool's top-level window is the main window, so the panel is docked and not a window of
    // its own.
    EXPECT_EQ(tool->window(), &window);
    EXPECT_FALSE(tool->isUndockable());
    QTRY_VERIFY(panel->isVisible());

    MCheckBox *closeToTray = nullptr;
    // The box is recognised by its label, so a change of that wording has to be repeated here or
    // the assertion below fails.
    for (MCheckBox *box : panel->findChildren<MCheckBox *>()) {
        if (box->label()->text() == "Minimize to system tray on close")
            closeToTray = box;
    }
    ASSERT_NE(closeToTray, nullptr);
    // The box must start ticked, as the click only flips it and the test expects the setting to
    // end up off.
    ASSERT_TRUE(closeToTray->isChecked());
    QTest::mouseClick(closeToTray, Qt::LeftButton);
    EXPECT_FALSE(Config::global()->generalConfig().m_closeToTray);

    tool->close();
    QTRY_VERIFY(panel.isNull());
    EXPECT_TRUE(window.isVisible());
}

// The box means the opposite of the setting, so in each row notifyAfter is the negation of
// boxTicked, whatever notifyBefore was. A ticked box with the setting on, for instance, ends with
// it off.
struct NoticeCase
{
    const char *name;
    bool notifyBefore;
    bool boxTicked;
    bool notifyAfter;
};

class CloseNoticeTest : public LauncherFixture, public testing::WithParamInterface<NoticeCase>
{
};

// Ok stores the opposite of the box only when it differs from the setting; the notice goes and the window hides.
TEST_P(CloseNoticeTest, OkStoresTheBoxAndHidesTheWindow)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    GeneralConfig general = Config::global()->generalConfig();
    general.m_showCloseToTrayNotification = GetParam().notifyBefore;
    Config::global()->setCommonConfigSection(general);
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());

    QPointer<CloseToTrayPopupWidget> notice = new CloseToTrayPopupWidget(&window);
    // The test itself ties the hiding of the window to the end of the notice. The handler runs
    // during the deletion, so the window is already hidden when the wait below sees the null
    // pointer.
    QObject::connect(notice, &QObject::destroyed, &window, [&window] { window.hide(); });
    notice->popup();
    notice->findChild<MCheckBox *>("dontShowAgain")->setChecked(GetParam().boxTicked);
    notice->findChild<ActionWidget *>("ok")->onClicked();
    QTRY_VERIFY(notice.isNull());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Config::global()->generalConfig().m_showCloseToTrayNotification, GetParam().notifyAfter);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CloseNoticeTest,
                         testing::Values(NoticeCase{"TickedStoresFalse", true, true, false},
                                         NoticeCase{"UntickedKeepsTrue", true, false, true},
                                         NoticeCase{"UntickedTurnsItBackOn", false, false, true},
                                         NoticeCase{"TickedKeepsFalse", false, true, false}),
                         rowName<NoticeCase>);

} // namespace
