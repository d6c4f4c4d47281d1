#pragma once

#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/CrashReportWriter.h"
#include "application_logger/impl/FunctionNameFilter.h"
#include "application_logger/impl/LogFileWriter.h"
#include "application_logger/impl/LogHistory.h"
#include "application_logger/impl/LogLocations.h"

#include <QRecursiveMutex>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace application_logger_impl {

class ApplicationLoggerImpl : public ApplicationLogger
{
    Q_OBJECT

public:
    // The history keeps the latest entries up to this many bytes.
    static constexpr qint64 maxHistorySize = 1048576;

    // Applies the start-up settings. An empty data location means the application's own; the console
    // streams are the process's unless given.
    explicit ApplicationLoggerImpl(const QString &dataLocation = QString(), FILE *standardOutput = stdout,
                                   FILE *standardError = stderr,
                                   LogFileWriter::Clock logFileClock = &QDateTime::currentDateTime);
    ~ApplicationLoggerImpl() override;

    // Makes this logger Qt's message handler; returns the handler it replaced.
    QtMessageHandler install();

    void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);

    ApplicationLoggerConfig config() const override;
    void setConfig(const ApplicationLoggerConfig &config) override;
    QString newCrashReportFileName() override;
    void removeAllCrashReports() override;
    QString logHistory(int maxSize) override;
    QFileInfoList logFiles() override;
    QFileInfoList crashReports() override;
    QDir logsDirectory() override;
    QDir crashReportsDirectory() override;

    // The open log file's path, or empty.
    QString currentLogFilePath() const;

private:
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);
    std::unique_lock<QRecursiveMutex> lockForEntry();
    void writeToConsole(LogLevel level, const QByteArray &entry);

    mutable QRecursiveMutex m_mutex;
    ApplicationLoggerConfig m_config;
    // The level of m_config, read without the lock to drop unwanted entries before formatting them.
    std::atomic<int> m_level{LogLevel::Critical};
    FunctionNameFilter m_filter;
    LogHistory m_history;
    LogLocations m_locations;
    CrashReportWriter m_crashReportWriter;
    LogFileWriter m_logFile;
    FILE *m_standardOutput;
    FILE *m_standardError;
};

} // namespace application_logger_impl
