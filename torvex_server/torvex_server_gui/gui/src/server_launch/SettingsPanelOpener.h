#pragma once

class QWidget;

// Opens the launcher's settings over the given host widget.
class SettingsPanelOpener
{
public:
    virtual ~SettingsPanelOpener() = default;
    virtual void open(QWidget *host) = 0;

    // Until the settings panel exists: a plain window with the title "Settings".
    static SettingsPanelOpener *placeholder();
};
