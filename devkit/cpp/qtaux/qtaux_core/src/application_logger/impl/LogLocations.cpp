#include "application_logger/impl/LogLocations.h"

#include <QStandardPaths>

namespace application_logger_impl {

LogLocations::LogLocations(const QString &dataLocation)
    : m_dataLocation(dataLocation)
{
}

LogLocations::Directory LogLocations::logsDirectory(const QString &configuredDirectory) const
{
    const QString data = dataLocation();
    return createdOrWorkingDirectory({configuredDirectory, data.isEmpty() ? QString() : data + QStringLiteral("/logs")});
}

LogLocations::Directory LogLocations::crashReportsDirectory() const
{
    const QString data = dataLocation();
    return createdOrWorkingDirectory({data.isEmpty() ? QString() : data + QStringLiteral("/crash_reports")});
}

QFileInfoList LogLocations::listLogFiles(const QDir &dir)
{
    return dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
}

QString LogLocations::dataLocation() const
{
    return m_dataLocation.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                    : m_dataLocation;
}

// An unknown data location gives an empty candidate rather than "/logs" at the file system's root.
LogLocations::Directory LogLocations::createdOrWorkingDirectory(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        const QString path = QDir::toNativeSeparators(candidate);
        if (!path.isEmpty() && QDir().mkpath(path))
            return {QDir(QDir(path).absolutePath()), false};
    }
    return {QDir(QDir::currentPath()), true};
}

} // namespace application_logger_impl
