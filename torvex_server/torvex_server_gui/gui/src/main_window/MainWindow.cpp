/*
 * Sets up the launcher's window and decides what closing it means. Both constructors run setUp and
 * differ only in the central widget they create. A close ends the program unless a tray is
 * available and the settings send the window there; then it goes at once or, while the notice is
 * enabled, after the notice has been deleted.
 */
#include "main_window/MainWindow.h"

#include "main_window/CloseToTrayPopupWidget.h"
#include "main_window/SystemTrayIcon.h"
#include "server_launch/CentralWidget.h"

#include "config/Config.h"

#include "DpiScaler.h"
#include "MPaletteWatcher.h"
#include "WindowUtil.h"
#include "startup/StartupManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// Marks a running launcher window for the user's session; taken once and held until the process ends.
void holdWindowLock()
{
    static QLockFile lock(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                              .filePath(QStringLiteral("7b19e3a4-2c6f-48d0-b3e7-91a5f0d6c2e8.lock")));
    lock.tryLock(0);
}

} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    setUp([this] { return new CentralWidget(this); });
}

MainWindow::MainWindow(const QString &serverProgram, SettingsPanelOpener *settingsPanelOpener)
    : QMainWindow(nullptr)
{
    setUp([this, serverProgram, settingsPanelOpener] {
        return new CentralWidget(serverProgram, settingsPanelOpener, this);
    });
}

MainWindow::~MainWindow()
{
    // The notice's destroyed handler must not reach a window that is half gone.
    if (m_closeToTrayPopup)
        disconnect(m_closeToTrayPopup, nullptr, this, nullptr);
    // Left to the cleanup of child objects, the icon would outlive the MainWindow part of the
    // window that it toggles.
    delete m_systemTrayIcon;
}

void MainWindow::setUp(const std::function<QWidget *()> &createCentralWidget)
{
    holdWindowLock();
    new MPaletteWatcher(this);
    const GeneralConfig &general = Config::global()->generalConfig();
    // All three must hold: a start by hand shows the window even when starting minimized is on.
    const bool startHidden =
        general.m_startAtSystemStartup && StartupManager::wasStartedAtSystemStartup() && general.m_startMinimized;
    if (!startHidden)
        show();
    setCentralWidget(createCentralWidget());
    const DpiScaler scaler(this);
    resize(scaler.scale(DesignWidth), scaler.scale(DesignHeight));
    m_systemTrayIcon = new SystemTrayIcon(this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const GeneralConfig &general = Config::global()->generalConfig();
    if (QSystemTrayIcon::isSystemTrayAvailable() && general.m_closeToTray) {
        if (!general.m_showCloseToTrayNotification) {
            toggleWindowShown(this);
        } else {
            showCloseToTrayPopup();
            // The window stays visible under the notice until the notice is deleted.
            event->ignore();
        }
        return;
    }
    event->accept();
    // Application turns off quitting with the last window, so the loop is ended here, once this
    // handler has returned.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MainWindow::showCloseToTrayPopup()
{
    // A second close adds no second notice. The pointer clears itself when the notice is deleted,
    // so a later close can show a new one.
    if (m_closeToTrayPopup)
        return;
    m_closeToTrayPopup = new CloseToTrayPopupWidget(this);
    connect(m_closeToTrayPopup, &QObject::destroyed, this, [this] { toggleWindowShown(this); });
    m_closeToTrayPopup->popup();
}
