#pragma once

#include <QString>
#include <QStringList>

class ServerLaunchConfig;

// The server's command line as the launcher builds it from its stored launch settings.
class ServerArguments
{
public:
    ServerArguments() = delete;

    // "--listen", host:port, "--storage-dir", the directory, then the other options split.
    static QStringList fromConfig(const ServerLaunchConfig &config);
    // Splits like a shell: blanks separate, quotes group, a backslash takes the next character literally.
    static QStringList splitOptions(const QString &options);
    // The arguments for people to read: each quoted when it holds white space and followed by one blank; the
    // value of a password option shows as "******".
    static QString displayText(const QStringList &arguments);
};
