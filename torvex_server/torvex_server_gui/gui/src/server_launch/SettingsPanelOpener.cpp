#include "server_launch/SettingsPanelOpener.h"

#include <QWidget>

namespace {

class PlaceholderSettingsPanelOpener : public SettingsPanelOpener
{
public:
    void open(QWidget *host) override
    {
        auto *panel = new QWidget(host, Qt::Tool);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setWindowTitle(QStringLiteral("Settings"));
        panel->show();
    }
};

} // namespace

SettingsPanelOpener *SettingsPanelOpener::placeholder()
{
    static PlaceholderSettingsPanelOpener opener;
    return &opener;
}
