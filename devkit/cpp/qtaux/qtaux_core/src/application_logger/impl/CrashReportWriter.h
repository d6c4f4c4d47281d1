#pragma once

#include "application_logger/impl/LogLocations.h"

#include <QByteArray>
#include <QString>

namespace application_logger_impl {

// Crash-report files: one per crash, a short header about the program followed by the crash text.
class CrashReportWriter
{
public:
    explicit CrashReportWriter(const LogLocations &locations);

    // "crash-dd-MM-yyyy-hh-mm-ss.log" for the current local time.
    static QString newFileName();
    // The names that newFileName gives, the only ones removeAll deletes.
    static bool isCrashReportFileName(const QString &fileName);
    // The whole file: header lines ending in CR LF, an empty line, then the text as given.
    static QByteArray contents(const QString &crashText);

    // Writes a report; returns its path, or empty when the file cannot be written (the report is lost).
    QString write(const QString &crashText) const;
    // Deletes the program's crash reports; failures are ignored.
    void removeAll() const;

private:
    const LogLocations &m_locations;
};

} // namespace application_logger_impl
