#include "application_logger/impl/LogFileWriter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <sys/uio.h>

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
    const qint64 written = writeLine(entry);
    if (written == 0)
        m_file.reset();
    else if (written > 0)
        m_fileSize += written;
}

// The entry and its terminator go to the descriptor in one system call, past QIODevice's layers, which add
// nothing to a file opened unbuffered.
qint64 LogFileWriter::writeLine(const QByteArray &entry) const
{
    static constexpr char terminator[] = "\r\n";
    iovec pieces[] = {{const_cast<char *>(entry.constData()), size_t(entry.size())},
                      {const_cast<char *>(terminator), 2}};
    iovec *next = pieces;
    int left = 2;
    qint64 written = 0;
    while (left > 0) {
        const ssize_t result = ::writev(m_file->handle(), next, left);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return written > 0 ? written : -1;
        if (result == 0)
            return written;
        written += result;
        // A short write (a nearly full disk) leaves the rest of the pieces for another call.
        size_t done = size_t(result);
        for (; left > 0 && done >= next->iov_len; --left, ++next)
            done -= next->iov_len;
        if (left > 0) {
            next->iov_base = static_cast<char *>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return written;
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
