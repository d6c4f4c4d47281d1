#pragma once

#include <QDialog>
#include <QString>

// The window that shows a crash report to read, edit, copy or save. A fault is reported from the signal
// handler, where no window can run: showCrashReport files the report and hands it to a fresh process of this
// program, which shows it through showReportFromFile.
class CrashReportDialog : public QDialog
{
public:
    explicit CrashReportDialog(QWidget *parent = nullptr);

    // Once, before showCrashReport is installed as the crash-report handler: everything the hand-over needs in
    // the signal handler (the hand-over file's path, this program's path, its arguments and environment).
    static void prepareHandOver();
    // The crash-report handler: completes the crash text to the full report, files it, writes it to the
    // hand-over file and starts the process that shows it; returns at once, on the calling thread.
    static void showCrashReport(const QString &crashText);
    // The hidden switch of the program started by the hand-over: reads and removes the hand-over file and
    // shows its report until the user closes the window. Returns the process's exit code.
    static int showReportFromFile(const QString &filePath);
};
