#pragma once

#include "application_logger/ApplicationLoggerConfig.h"
#include "application_logger/LogEvent.h"

#include <QDir>
#include <QFileInfoList>
#include <QObject>

// The process-wide logger: receives every Qt message of every thread, writes the wanted ones to the
// console, the log file and a history of recent entries, keeps crash reports, and announces each entry.
class ApplicationLogger : public QObject
{
    Q_OBJECT

public:
    // The one logger; the first call creates it and installs it as Qt's message handler.
    static ApplicationLogger *instance();

    virtual ApplicationLoggerConfig config() const = 0;
    // Replaces the settings and logs a report of them, unless they equal the current ones.
    virtual void setConfig(const ApplicationLoggerConfig &config) = 0;
    virtual QString newCrashReportFileName() = 0;
    virtual void removeAllCrashReports() = 0;
    // The first maxSize bytes of the recent entries (all of them when negative), as text.
    virtual QString logHistory(int maxSize) = 0;
    // Oldest first.
    virtual QFileInfoList logFiles() = 0;
    // Oldest first.
    virtual QFileInfoList crashReports() = 0;
    virtual QDir logsDirectory() = 0;
    virtual QDir crashReportsDirectory() = 0;

signals:
    // Every written entry, on the thread that logged it.
    void logEvent(const LogEvent &event);

protected:
    ApplicationLogger() = default;
};
