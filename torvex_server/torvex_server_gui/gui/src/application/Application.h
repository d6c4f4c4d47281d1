#pragma once

#include <QApplication>

class ConfigUpdatedEvent;

// The launcher's application object: the kit's style and font, its icon, start at logon kept in step with the
// settings, and SIGTERM, SIGINT and SIGHUP taken as a quit.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Registers the launcher at logon or removes it when the switch changed.
    void onConfigUpdated(const ConfigUpdatedEvent &event);
};
