#include "server_launch/SettingsPanelOpener.h"

#include "SettingsWidget.h"
#include "ToolWidget.h"

namespace {

class ToolPanelSettingsOpener : public SettingsPanelOpener
{
public:
    void open(QWidget *host) override
    {
        // Docked, with its title bar, neither remembered nor maximised: all but undocking are the defaults.
        auto *tool = new ToolWidget(nullptr, host);
        tool->setUndockable(false);
        tool->setWidget(new SettingsWidget(tool));
        tool->open();
    }
};

} // namespace

SettingsPanelOpener *SettingsPanelOpener::toolPanel()
{
    static ToolPanelSettingsOpener opener;
    return &opener;
}
