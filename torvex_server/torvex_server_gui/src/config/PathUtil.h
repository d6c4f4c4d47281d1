#pragma once

#include <QString>

// Where the server program lies beside the launcher, and the default storage directory.
class PathUtil
{
public:
    PathUtil() = delete;

    // The server executable of the running launcher; a path to no file is logged and returned all the same.
    static QString torvexServerAppPathName();
    // The server executable of a launcher in applicationDirPath: beside it, or in a build tree below
    // "/GeneratedFiles/" the server's output of the same configuration.
    static QString torvexServerAppPathNameIn(const QString &applicationDirPath);
    static QString torvexServerAppDirPath();
    // The application data directory without " GUI", so the server's data is not kept under the launcher's name.
    static QString defaultStorageDir();
};
