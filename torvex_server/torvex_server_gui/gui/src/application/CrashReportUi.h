#pragma once

#include "ExecutionMonitor.h"

#include <QString>

// What the launcher needs of the crash-report dialog: the handler that reports a crash as it happens, and a
// report from a file shown in a process of its own.
class CrashReportUi
{
public:
    virtual ~CrashReportUi() = default;

    // Ready to run in the fault signal handler; called once, before any other object exists.
    virtual ExecutionMonitor::CrashReportHandler crashReportHandler() = 0;
    // Runs the dialog for the report in the file and returns the process's exit code.
    virtual int showReportFromFile(const QString &filePath) = 0;

    // The crash-report dialog: a crash files its report and starts this program again to show it.
    static CrashReportUi *dialog();
};
