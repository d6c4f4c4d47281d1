#include "application_logger/impl/LogLocations.h"

#include <QDateTime>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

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
    // The order of QDir::Time | QDir::Reversed (equal times by name, descending), with each file's time taken
    // once: that sort turns both times of every comparison into local time, a time-zone lookup each.
    struct Entry
    {
        qint64 modifiedMillis;
        QFileInfo file;
    };
    std::vector<Entry> entries;
    for (const QFileInfo &file :
         dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted))
        entries.push_back({file.lastModified().toMSecsSinceEpoch(), file});
    std::sort(entries.begin(), entries.end(), [](const Entry &left, const Entry &right) {
        if (left.modifiedMillis != right.modifiedMillis)
            return left.modifiedMillis < right.modifiedMillis;
        return left.file.fileName().compare(right.file.fileName()) > 0;
    });
    QFileInfoList files;
    files.reserve(qsizetype(entries.size()));
    for (const Entry &entry : entries)
        files.append(entry.file);
    return files;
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
