#pragma once

#include <QByteArray>
#include <QString>

namespace error_report_impl {

// Moves a crash report out of the faulting process: the report goes to a file of the user's runtime directory,
// and a fresh process of this program shows it. Everything that runs in the signal handler only uses what
// prepare made ready, through async-signal-safe calls.
class CrashReportHandOver
{
public:
    using Function = void (*)(const char *filePath);

    CrashReportHandOver() = delete;

    // The hand-over file "<runtime dir>/crash-report-<pid>.txt", this program, its arguments and environment.
    static void prepare();
    // Null until prepared.
    static const char *filePath();
    // Replaces the hand-over file by a new one readable by the user only; false when unprepared or failed.
    static bool writeFile(const QByteArray &report);
    // Whether the path names a hand-over file of the runtime directory, the only files the viewer removes.
    static bool isHandOverFile(const QString &path);

    // Called with the written file; tests put a recorder here.
    static Function handOver;
    // The real hand-over: forks and executes "<this program> --show-crash-report <file>", without waiting.
    static void startViewerProcess(const char *filePath);
};

} // namespace error_report_impl
