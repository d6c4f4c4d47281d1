#pragma once

#include "ExecutionMonitor.h"

#include <QString>

// What the launcher needs of the crash-report dialog: the handler that shows a crash as it happens, and a
// report from a file shown in a process of its own.
class CrashReportUi
{
public:
    virtual ~CrashReportUi() = default;

    virtual ExecutionMonitor::CrashReportHandler crashReportHandler() = 0;
    // Runs the dialog for the report in the file and returns the process's exit code.
    virtual int showReportFromFile(const QString &filePath) = 0;

    // Until the dialog exists: crashes are reported by the execution monitor alone, and a report file cannot
    // be shown (logged, exit code 1).
    static CrashReportUi *withoutDialog();
};
