#pragma once

#include "application_logger/LogLevel.h"

#include <QString>

// The settings of the application logger. The full constructor clamps the file size to 1 MiB .. 1 GiB and
// the file count to 1 .. 1024.
class ApplicationLoggerConfig
{
public:
    ApplicationLoggerConfig() = default;
    ApplicationLoggerConfig(bool consoleEnabled, bool fileLoggingEnabled, LogLevel level, qint64 maxFileSize,
                            int maxFileCount, bool functionFilterEnabled, const QString &functionFilter,
                            const QString &logsDirectory);

    // The settings the logger starts with, before the application configures it.
    static ApplicationLoggerConfig startUpDefaults();

    bool isNull() const { return m_isNull; }
    bool consoleEnabled() const { return m_consoleEnabled; }
    bool fileLoggingEnabled() const { return m_fileLoggingEnabled; }
    LogLevel level() const { return m_level; }
    qint64 maxFileSize() const { return m_maxFileSize; }
    int maxFileCount() const { return m_maxFileCount; }
    bool functionFilterEnabled() const { return m_functionFilterEnabled; }
    // Wildcard patterns, one per line; empty lines and lines starting with "#" are skipped.
    QString functionFilter() const { return m_functionFilter; }
    // Empty means "logs" under the application's data location.
    QString logsDirectory() const { return m_logsDirectory; }

    // Compares every setting; the null flag is not a setting.
    bool operator==(const ApplicationLoggerConfig &other) const;

    QString toString() const;

private:
    bool m_isNull = true;
    bool m_consoleEnabled = false;
    bool m_fileLoggingEnabled = false;
    LogLevel m_level = LogLevel(LogLevel::Critical);
    qint64 m_maxFileSize = 0;
    qint32 m_maxFileCount = 0;
    bool m_functionFilterEnabled = false;
    QString m_functionFilter;
    QString m_logsDirectory;
};
