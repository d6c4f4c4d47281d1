/*
 * Shows the launcher's icon in the tray from construction on and turns its activations into a
 * window toggle or a new context menu.
 */
#include "main_window/SystemTrayIcon.h"

#include "application/Resources.h"
#include "main_window/SystemTrayIconContextMenu.h"

#include "WindowUtil.h"

SystemTrayIcon::SystemTrayIcon(QWidget *window)
    : QSystemTrayIcon(window)
    , m_window(window)
{
    setIcon(Resources::instance().icon());
    connect(this, &QSystemTrayIcon::activated, this, &SystemTrayIcon::onActivated);
    show();
}

void SystemTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Reasons other than these two, such as a middle click, do nothing.
    if (reason == QSystemTrayIcon::Context) {
        auto *menu = new SystemTrayIconContextMenu(this);
        menu->popup();
    } else if (reason == QSystemTrayIcon::Trigger) {
        toggleWindowShown(m_window);
    }
}
