#include "application_logger/impl/LogFileWriter.h"

#include <QRegularExpression>

#include <algorithm>

namespace application_logger_impl {

LogFileWriter::LogFileWriter(Clock clock)
    : m_clock(std::move(clock))
{
}

LogFileWriter::~LogFileWriter() = default;

void LogFileWriter::write(const QByteArray &entry, const std::function<LogLocations::Directory()> &logsDirectory,
                          qint64 maxFileSize, int maxFileCount)
{
    if (!m_file || m_fileSize > maxFileSize) {
        // A file that cannot be started yet (a name already taken within this second) leaves the entry in
        // the previous file, which thereby grows past the limit, rather than losing it.
        std::unique_ptr<QFile> started = startFile(logsDirectory(), maxFileCount);
        if (started) {
            m_file = std::move(started);
            m_fileSize = 0;
        }
    }
    if (!m_file)
        return;
    const qint64 written = m_file->write(entry);
    if (written == 0)
        m_file.reset();
    else if (written > 0)
        m_fileSize += written;
}

QString LogFileWriter::currentFilePath() const
{
    return m_file ? m_file->fileName() : QString();
}

bool LogFileWriter::isLogFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}\\.log$"));
    return pattern.match(fileName).hasMatch();
}

std::unique_ptr<QFile> LogFileWriter::startFile(const LogLocations::Directory &directory, int maxFileCount) const
{
    const QString name = m_clock().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".log");
    auto file = std::make_unique<QFile>(QDir::toNativeSeparators(directory.dir.absolutePath() + QLatin1Char('/') + name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return nullptr;
    if (!directory.isWorkingDirectoryFallback)
        pruneOldFiles(directory.dir, file->fileName(), maxFileCount);
    return file;
}

// Only the program's own file names count and are deleted; the file just started is kept in any case.
void LogFileWriter::pruneOldFiles(const QDir &dir, const QString &keptFilePath, int maxFileCount)
{
    QFileInfoList files = LogLocations::listLogFiles(dir);
    files.removeIf([](const QFileInfo &file) { return !isLogFileName(file.fileName()); });
    // Names are start times, so they order files whose modification times are equal.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified(), bTime = b.lastModified();
        return aTime != bTime ? aTime < bTime : a.fileName() < b.fileName();
    });
    const QString kept = QFileInfo(keptFilePath).absoluteFilePath();
    qsizetype excess = files.size() - maxFileCount;
    for (qsizetype i = 0; i < files.size() && excess > 0; ++i) {
        if (files[i].absoluteFilePath() == kept)
            continue;
        QFile::remove(files[i].absoluteFilePath());
        --excess;
    }
}

} // namespace application_logger_impl
