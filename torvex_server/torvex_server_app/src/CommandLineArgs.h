#pragma once

#include "server/TorvexServerConfig.h"
#include "prime/HostPort.h"

#include <QString>
#include <QtGlobal>

class QCoreApplication;

// The server's command line as a record. Built first thing in the start-up, before the logger is configured or
// any directory is touched; a bad command line never gets that far.
class CommandLineArgs
{
public:
    static constexpr const char *DefaultStorageDir = "./storage";

    // Every field at its value for an absent option.
    CommandLineArgs() = default;
    // Parses the application's arguments. Help, version and every error end the process here: help and
    // version with status 0 (the help for too few arguments with 1), errors with status 1.
    explicit CommandLineArgs(const QCoreApplication &application);

    bool operator==(const CommandLineArgs &other) const = default;
    // The password appears only as its length.
    QString toString() const;

    bool m_isCloudModeEnabled = false;
    HostPort m_listenHostPort;
    QString m_storageDir = QLatin1String(DefaultStorageDir);
    bool m_isCreateAdmin = false;
    bool m_isChangePassword = false;
    QString m_userName;
    // From "--password" or from the first line of the "--password-file".
    QString m_password;
    // The password came in "--password", where every user of the machine can read it.
    bool m_isPasswordOnCommandLine = false;
    HostPort m_controlServerHostPort;
    qint32 m_idleTimeoutInSec = 0;
    qint32 m_webApiSessionTimeoutInSec = TorvexServerConfig::DefaultWebApiSessionTimeoutInSec;
    qint32 m_mobileSessionTimeoutInSec = TorvexServerConfig::DefaultMobileSessionTimeoutInSec;
    QString m_testDataFillerConfigPath;
    QString m_webRootDir;
    QString m_logDir;
    QString m_initialAccountsFilePath;
};
