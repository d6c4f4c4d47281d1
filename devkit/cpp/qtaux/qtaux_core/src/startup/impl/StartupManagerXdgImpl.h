#pragma once

#include <QByteArray>
#include <QString>

namespace qtaux_core_impl {

// Start at logon through an XDG autostart entry: <config>/autostart/<run value name>.desktop, which the
// desktop session runs at logon with the program's absolute path and "--autostart".
class StartupManagerXdgImpl
{
public:
    StartupManagerXdgImpl() = delete;

    static QString autostartArgument() { return QStringLiteral("--autostart"); }

    // Replaces any existing entry of the program by one for the running executable.
    static bool registerApplication();
    // Removes the entry; an entry that does not exist counts as removed.
    static bool unregisterApplication();

    // The application name, or, when it is empty, the executable's file name without a ".exe" ending.
    static QString runValueName();
    static QString runValueNameFor(const QString &applicationName, const QString &executableFilePath);
    static QString autostartFilePath();

    // The whole entry that starts executablePath with "--autostart".
    static QByteArray desktopEntry(const QString &name, const QString &executablePath);
    // The Exec value: the path quoted and escaped as the desktop entry format's Exec key requires.
    static QString execValue(const QString &executablePath);
};

} // namespace qtaux_core_impl
