#include "main_window/CloseToTrayPopupWidget.h"
#include "main_window/MainWindow.h"
#include "main_window/SystemTrayIcon.h"
#include "main_window/SystemTrayIconContextMenu.h"

#include "LauncherFixture.h"
#include "RowName.h"

#include "ActionWidget.h"
#include "Screenshot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>

namespace {

// A tray host on the test's display, so that the window can go to the tray.
class TrayFixture : public LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        m_trayer.start("trayer", {"--edge", "bottom", "--widthtype", "pixel", "--width", "200"});
        ASSERT_TRUE(m_trayer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 20000);
        storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    }

    void TearDown() override
    {
        LauncherFixture::TearDown();
        m_trayer.kill();
        m_trayer.waitForFinished();
        // Until Qt has seen this tray host go, it would still answer for it while the next test's host starts.
        QTRY_VERIFY_WITH_TIMEOUT(!QSystemTrayIcon::isSystemTrayAvailable(), 20000);
    }

    void storeCloseSwitches(bool closeToTray, bool notify)
    {
        GeneralConfig general = Config::global()->generalConfig();
        general.m_closeToTray = closeToTray;
        general.m_showCloseToTrayNotification = notify;
        Config::global()->setCommonConfigSection(general);
    }

    // Right-clicks the real tray icon until its menu is open: a new icon takes a moment to settle in the tray
    // host, more so right after the previous test's icon left it.
    static void openTrayMenu(SystemTrayIcon *trayIcon, SystemTrayIconContextMenu **menu)
    {
        const auto opened = [trayIcon, menu] {
            *menu = dynamic_cast<SystemTrayIconContextMenu *>(QApplication::activePopupWidget());
            if (*menu == nullptr && !trayIcon->geometry().isEmpty())
                clickAt(trayIcon->geometry().center(), 3);
            return *menu != nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(opened(), 20000);
    }

    QProcess m_trayer;
};

using TrayTest = TrayFixture;

TEST_F(TrayTest, CloseWithoutTheNoticeHidesToTheTray)
{
    storeCloseSwitches(true, false);
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.findChild<CloseToTrayPopupWidget *>(), nullptr);
}

TEST_F(TrayTest, CloseWithTheNoticeKeepsTheWindowUnderOneNotice)
{
    storeCloseSwitches(true, true);
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    window.close();
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.findChildren<CloseToTrayPopupWidget *>().size(), 1);
    window.findChild<CloseToTrayPopupWidget *>()->findChild<ActionWidget *>("ok")->onClicked();
    QTRY_COMPARE(window.findChildren<CloseToTrayPopupWidget *>().size(), 0);
    EXPECT_FALSE(window.isVisible());
}

// The notice goes with the window; its end must not reach back into the window being destroyed.
TEST_F(TrayTest, AWindowDestroyedUnderItsNoticeTakesTheNoticeAlong)
{
    storeCloseSwitches(true, true);
    auto window = std::make_unique<MainWindow>(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window->isVisible());
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    window->close();
    QPointer<CloseToTrayPopupWidget> notice = window->findChild<CloseToTrayPopupWidget *>();
    ASSERT_FALSE(notice.isNull());
    window.reset();
    EXPECT_TRUE(notice.isNull());
}

TEST_F(TrayTest, AClickTogglesTheWindow)
{
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    auto *trayIcon = window.findChild<SystemTrayIcon *>();
    ASSERT_NE(trayIcon, nullptr);
    EXPECT_TRUE(trayIcon->isVisible());
    emit trayIcon->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isVisible());
    emit trayIcon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    emit trayIcon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.isVisible());
}

// A right click on the real tray icon opens the menu.
TEST_F(TrayTest, TheContextMenuOffersShowHideThenQuit)
{
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    auto *trayIcon = window.findChild<SystemTrayIcon *>();
    SystemTrayIconContextMenu *menu = nullptr;
    openTrayMenu(trayIcon, &menu);
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Show / Hide");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "Quit");
    actions[0]->trigger();
    EXPECT_FALSE(window.isVisible());
    QPointer<QMenu> guard(menu);
    menu->close();
    QTRY_VERIFY(guard.isNull());
}

TEST_F(TrayTest, Screenshot)
{
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    auto *trayIcon = window.findChild<SystemTrayIcon *>();
    SystemTrayIconContextMenu *menu = nullptr;
    openTrayMenu(trayIcon, &menu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect iconArea = trayIcon->geometry();
    const QRect menuArea = menu->geometry();
    const QRect area = iconArea.united(menuArea).adjusted(-4, -4, 4, 4).intersected(menu->screen()->geometry());
    const QImage image = Screenshot::saveScreenArea(area, "tray");
    Screenshot::expectNotBlank(image);
    Screenshot::expectNotBlank(image.copy(iconArea.translated(-area.topLeft())));
    Screenshot::expectNotBlank(image.copy(menuArea.translated(-area.topLeft())));
    QPointer<QMenu> guard(menu);
    menu->close();
    QTRY_VERIFY(guard.isNull());
}

// The real tray icon's menu, by the pointer: Quit ends the program although the window is shown and would go to
// the tray under its notice, and the running server ends with it.
TEST_F(TrayTest, QuitFromTheTrayMenuEndsTheProgramAndTheServer)
{
    MainWindow window(writeFakeServer("sleeper", "print('ready', flush=True)\ntime.sleep(600)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    ASSERT_TRUE(Config::global()->generalConfig().m_showCloseToTrayNotification);
    window.findChild<CentralWidget *>()->start();
    auto *view = window.findChild<QTextBrowser *>("processViewer");
    QTRY_VERIFY_WITH_TIMEOUT(view->toPlainText().contains("\nready\n"), 20000);

    SystemTrayIconContextMenu *menu = nullptr;
    openTrayMenu(window.findChild<SystemTrayIcon *>(), &menu);
    ASSERT_NE(menu, nullptr);
    QTRY_VERIFY(menu->isVisible());
    const QPoint quitPos = menu->mapToGlobal(menu->actionGeometry(menu->actions().last()).center());
    EXPECT_EQ(execApplication([quitPos] { clickAt(quitPos); }), 0);
    EXPECT_EQ(window.findChild<QProcess *>()->state(), QProcess::NotRunning);
}

} // namespace
