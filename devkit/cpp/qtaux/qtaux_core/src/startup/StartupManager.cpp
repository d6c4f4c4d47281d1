/*
 * Detects a start at logon from the program's arguments and hands registration to the XDG
 * implementation, whose autostart argument is the one searched for here.
 */
#include "startup/StartupManager.h"

#include "startup/impl/StartupManagerXdgImpl.h"

#include <QCoreApplication>

using qtaux_core_impl::StartupManagerXdgImpl;

bool StartupManager::wasStartedAtSystemStartup()
{
    return QCoreApplication::instance() && hasAutostartArgument(QCoreApplication::arguments());
}

bool StartupManager::hasAutostartArgument(const QStringList &arguments)
{
    // The search begins at 1 to skip the program itself.
    return arguments.indexOf(StartupManagerXdgImpl::autostartArgument(), 1) >= 0;
}

void StartupManager::setStartAtSystemStartup(bool startAtSystemStartup)
{
    if (startAtSystemStartup)
        StartupManagerXdgImpl::registerApplication();
    else
        StartupManagerXdgImpl::unregisterApplication();
}
