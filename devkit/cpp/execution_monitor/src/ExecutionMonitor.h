#pragma once

#include <QString>

#include <functional>

// Runs work on the calling thread under crash interception: a thrown exception is logged and reported as a
// failure, a hardware fault becomes a crash report for the process-wide handler and then ends the process.
class ExecutionMonitor
{
public:
    using CrashReportHandler = std::function<void(const QString &report)>;

    ExecutionMonitor() = delete;

    // 0 when the work returns normally, 1 when an exception escaped it (logged and swallowed).
    static int execute(const std::function<void()> &work);

    // Set once at start, before other threads exist; it is read without a lock while reporting.
    static void setCrashReportHandler(const CrashReportHandler &handler);
    static const CrashReportHandler &crashReportHandler();

    static void simulateCrashInCurrentThread();
    static void simulateCrashInWorkerThread();
};
