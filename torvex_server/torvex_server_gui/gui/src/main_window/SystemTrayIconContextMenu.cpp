#include "main_window/SystemTrayIconContextMenu.h"

#include "main_window/SystemTrayIcon.h"

#include "Glyphs.h"
#include "MAction.h"
#include "WindowUtil.h"

#include <QCoreApplication>

SystemTrayIconContextMenu::SystemTrayIconContextMenu(SystemTrayIcon *trayIcon)
    : ContextMenuBase(nullptr)
{
    QWidget *window = trayIcon->window();
    auto *showHide = new QAction(QStringLiteral("Show / Hide"), this);
    connect(showHide, &QAction::triggered, window, [window] { toggleWindowShown(window); });
    auto *quit = new MAction(QStringLiteral("Quit"), this);
    quit->setSvgIcon(Glyphs::quit());
    // Not QCoreApplication::quit: that first asks every window to close, and the main window refuses while it
    // goes to the tray under its notice, which would cancel the quit.
    connect(quit, &QAction::triggered, qApp, [] { QCoreApplication::exit(0); });
    addAction(showHide);
    addSeparator();
    addAction(quit);
}
