/*
 * Builds crash reports, saves them and later deletes them. The target directory is asked of the
 * shared locations object at each write or removal, so nothing about it is cached here. Naming and
 * recognition of names are a pair: removal deletes only what the name check accepts.
 */
#include "application_logger/impl/CrashReportWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace application_logger_impl {

// Only a reference is kept, so the locations object must outlive this writer.
CrashReportWriter::CrashReportWriter(const LogLocations &locations)
    : m_locations(locations)
{
}

QString CrashReportWriter::newFileName()
{
    // The day comes first, as in "crash-05-03-2024-14-07-09.log", so names don't sort by time. A
    // change of format must also go into isCrashReportFileName, or removeAll will pass over the
    // new files.
    return QStringLiteral("crash-") + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss"))
           + QStringLiteral(".log");
}

bool CrashReportWriter::isCrashReportFileName(const QString &fileName)
{
    // Only digit counts are checked, not whether the date exists.
    static const QRegularExpression pattern(
        QStringLiteral("^crash-\\d{2}-\\d{2}-\\d{4}-\\d{2}-\\d{2}-\\d{2}\\.log$"));
    return pattern.match(fileName).hasMatch();
}

QByteArray CrashReportWriter::contents(const QString &crashText)
{
    const QString text = QStringLiteral("Please, send this crash report to application manufacturer.\r\n\r\n")
                         + QStringLiteral("Timestamp: ") + QDateTime::currentDateTime().toString(Qt::TextDate)
                         + QStringLiteral("\r\n") + QStringLiteral("Application: ")
                         + QCoreApplication::applicationName() + QStringLiteral("\r\n") + QStringLiteral("Version: ")
                         + QCoreApplication::applicationVersion() + QStringLiteral("\r\n")
                         + QStringLiteral("Platform: ") + QSysInfo::prettyProductName() + QStringLiteral("\r\n\r\n")
                         + crashText;
    return text.toUtf8();
}

QString CrashReportWriter::write(const QString &crashText) const
{
    const QString path = QDir::toNativeSeparators(m_locations.crashReportsDirectory().dir.absolutePath()
                                                  + QLatin1Char('/') + newFileName());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return QString();
    file.write(contents(crashText));
    file.flush();
    file.close();
    return path;
}

void CrashReportWriter::removeAll() const
{
    const LogLocations::Directory directory = m_locations.crashReportsDirectory();
    // The working directory may hold other programs' files, so nothing is deleted there.
    if (directory.isWorkingDirectoryFallback)
        return;
    // The listing returns every "*.log" file, hence the check of each name.
    for (const QFileInfo &file : LogLocations::listLogFiles(directory.dir)) {
        if (isCrashReportFileName(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace application_logger_impl
