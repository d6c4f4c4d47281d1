#pragma once

#include "ContextMenuBase.h"

class SystemTrayIcon;

// "Show / Hide", a separator and "Quit"; deletes itself when it closes.
class SystemTrayIconContextMenu : public ContextMenuBase
{
public:
    explicit SystemTrayIconContextMenu(SystemTrayIcon *trayIcon);
};
