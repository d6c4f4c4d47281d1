#pragma once

#include <QStringList>

// Starting the program when the user logs on. A start made by the registration carries "--autostart".
class StartupManager
{
public:
    StartupManager() = delete;

    // True when the application object exists and one of its arguments is exactly "--autostart".
    static bool wasStartedAtSystemStartup();
    // The same over a program's argument list, whose first item is the program itself.
    static bool hasAutostartArgument(const QStringList &arguments);

    // Registers the running executable to start at logon, or removes that registration; failures are logged.
    static void setStartAtSystemStartup(bool startAtSystemStartup);
};
