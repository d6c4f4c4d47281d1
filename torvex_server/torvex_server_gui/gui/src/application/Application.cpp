#include "application/Application.h"

#include "application/LauncherMain.h"
#include "application/Resources.h"

#include "config/Config.h"

#include "ConfigUpdatedEvent.h"
#include "platform/QuitSignalWatcher.h"
#include "startup/StartupManager.h"

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    LauncherMain::applyStyleAndFonts();
    setApplicationVersion(LauncherMain::version().toString());
    setQuitOnLastWindowClosed(false);
    setWindowIcon(Resources::instance().icon());
    connect(Config::global(), &ApplicationConfig::configUpdated, this, &Application::onConfigUpdated);
    // A termination request ends the loop as the tray's Quit does: the server is stopped and the settings kept.
    new QuitSignalWatcher(this);
}

// Written again on every exit, so that it names the executable that just ran.
Application::~Application()
{
    StartupManager::setStartAtSystemStartup(Config::global()->generalConfig().m_startAtSystemStartup);
}

void Application::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    const bool oldValue = GeneralConfig::getFrom(event.oldCommonConfigSections()).m_startAtSystemStartup;
    const bool newValue = GeneralConfig::getFrom(event.newCommonConfigSections()).m_startAtSystemStartup;
    if (oldValue != newValue)
        StartupManager::setStartAtSystemStartup(newValue);
}
