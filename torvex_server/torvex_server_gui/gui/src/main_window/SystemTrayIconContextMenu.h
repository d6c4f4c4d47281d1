#pragma once

#include <QMenu>

class SystemTrayIcon;

// "Show / Hide", a separator and "Quit"; deletes itself when it closes.
class SystemTrayIconContextMenu : public QMenu
{
public:
    explicit SystemTrayIconContextMenu(SystemTrayIcon *trayIcon);
};
