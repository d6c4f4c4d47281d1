#pragma once

#include <QPointer>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>

#include "application_logger/LogLevel.h"

class LogEvent;

// Shows the server's output, one line per event of its process and the launcher's own log, newest at the bottom
// and at most the last 1000 lines.
class ProcessViewer : public QTextBrowser
{
public:
    static constexpr int MaximumBlockCount = 1000;
    // Output that comes faster is shown at this pace: what arrived in between goes into the document in one
    // insertion, and lines that would be pushed out at once never go in.
    static constexpr int OutputPaceMillis = 100;

    explicit ProcessViewer(QWidget *parent);
    ~ProcessViewer() override;

    void setProcess(QProcess *process);
    // Empties the view, output not shown yet included.
    void clear();

private:
    void onLogEvent(const LogEvent &event);
    void onProcessStarted();
    void onProcessStateChanged(QProcess::ProcessState state);
    void onProcessErrorOccurred(QProcess::ProcessError error);
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessDestroyed();
    void onReadyReadStandardOutput();
    void onReadyReadStandardError();
    void onPaceTimeout();

    void appendMessage(LogLevel level, const QString &text);
    // Shows the text at once, after the output that waits.
    void appendText(const QString &text);
    // Shows the output at once unless output was shown within the pace; then it waits for the pace's end.
    void appendOutput(const QString &text);
    void addPendingText(const QString &text);
    void showPendingText();

    QPointer<QProcess> m_process;
    // Text not in the document yet; it never holds more line breaks than the document keeps lines.
    QString m_pendingText;
    qsizetype m_pendingLineBreaks = 0;
    // The pending text alone makes the last lines: the document's text goes when it is shown.
    bool m_pendingReplacesDocument = false;
    QTimer m_paceTimer;
};
