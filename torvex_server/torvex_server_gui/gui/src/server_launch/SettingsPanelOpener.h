#pragma once

class QWidget;

// Opens the launcher's settings over the given host widget.
class SettingsPanelOpener
{
public:
    virtual ~SettingsPanelOpener() = default;
    virtual void open(QWidget *host) = 0;

    // The settings panel docked over the host's window, with its title bar.
    static SettingsPanelOpener *toolPanel();
};
