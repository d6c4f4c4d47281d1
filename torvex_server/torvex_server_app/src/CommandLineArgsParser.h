#pragma once

#include "CommandLineParseResult.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

// Turns the process's arguments into a CommandLineParseResult without printing or ending anything, so that
// every outcome can be checked; CommandLineArgs acts on it. The application name and version must be set.
class CommandLineArgsParser
{
public:
    // The switch that turns the cloud mode on; it never reaches the option parser.
    static constexpr const char *CloudSwitch = "--cloud";

    // The arguments as the process got them, the program path first.
    explicit CommandLineArgsParser(const QStringList &arguments);

    CommandLineParseResult parse();
    // Prints the help with the platform's generic options and ends the process with status 0.
    [[noreturn]] void showHelpAll();

private:
    QString buildDescription() const;
    QString buildUsageExample(const QString &title,
                              const QList<std::pair<const QCommandLineOption *, QString>> &pairs) const;
    // Step by step in the order the errors are reported; an empty result means the record is complete.
    QString validate(CommandLineArgs *args) const;
    QString readPassword(CommandLineArgs *args) const;
    static bool readInt32(const QString &text, qint32 *value);

    const QString m_programPath;
    QStringList m_arguments;
    bool m_isCloudModeEnabled = false;
    QCommandLineParser m_parser;
    const QCommandLineOption m_listen;
    const QCommandLineOption m_storageDir;
    const QCommandLineOption m_createAdmin;
    const QCommandLineOption m_changePassword;
    const QCommandLineOption m_userName;
    const QCommandLineOption m_password;
    const QCommandLineOption m_controlServer;
    const QCommandLineOption m_idleTimeout;
    const QCommandLineOption m_webApiSessionTimeout;
    const QCommandLineOption m_mobileSessionTimeout;
    const QCommandLineOption m_testDataFillerConfig;
    const QCommandLineOption m_webRootDir;
    const QCommandLineOption m_logDir;
    const QCommandLineOption m_initialAccounts;
    const QCommandLineOption m_passwordFile;
};
