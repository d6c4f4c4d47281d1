#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>

namespace application_logger_impl {

// Where log files and crash reports live: directories under the application's data location, created on
// demand, with the working directory as the last resort for writing (never for deleting).
class LogLocations
{
public:
    struct Directory
    {
        QDir dir;
        // Set when no wanted directory could be created and the working directory stands in.
        bool isWorkingDirectoryFallback = false;
    };

    // An empty data location means the application's data location at each use, which follows the
    // organisation and application names set after the logger started.
    explicit LogLocations(const QString &dataLocation = QString());

    // The configured directory when it can be created, else "logs" under the data location.
    Directory logsDirectory(const QString &configuredDirectory) const;
    Directory crashReportsDirectory() const;

    // The regular, non-hidden "*.log" files of a directory, oldest modification first.
    static QFileInfoList listLogFiles(const QDir &dir);

private:
    QString dataLocation() const;
    static Directory createdOrWorkingDirectory(const QStringList &candidates);

    QString m_dataLocation;
};

} // namespace application_logger_impl
