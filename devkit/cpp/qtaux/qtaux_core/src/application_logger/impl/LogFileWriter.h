#pragma once

#include "application_logger/impl/LogLocations.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <memory>

namespace application_logger_impl {

// The log file being written: started on the first entry, replaced by a new file once it has grown past
// the size limit, with the oldest of the program's log files deleted beyond the file count.
class LogFileWriter
{
public:
    using Clock = std::function<QDateTime()>;

    explicit LogFileWriter(Clock clock = &QDateTime::currentDateTime);
    ~LogFileWriter();

    // Writes an entry followed by CR LF; `logsDirectory` is asked only when a file is started.
    void write(const QByteArray &entry, const std::function<LogLocations::Directory()> &logsDirectory,
               qint64 maxFileSize, int maxFileCount);

    // The open file's path, or empty.
    QString currentFilePath() const;

    // "yyyy-MM-dd-hh-mm-ss.log", the only names that pruning deletes.
    static bool isLogFileName(const QString &fileName);

private:
    std::unique_ptr<QFile> startFile(const LogLocations::Directory &directory, int maxFileCount) const;
    static void pruneOldFiles(const QDir &dir, const QString &keptFilePath, int maxFileCount);
    // The bytes that reached the file; -1 when the first attempt failed outright.
    qint64 writeLine(const QByteArray &entry) const;

    Clock m_clock;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileSize = 0;
};

} // namespace application_logger_impl
