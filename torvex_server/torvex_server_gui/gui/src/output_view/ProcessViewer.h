#pragma once

#include <QPointer>
#include <QProcess>
#include <QTextBrowser>

#include "application_logger/LogLevel.h"

class LogEvent;

// Shows the server's output, one line per event of its process and the launcher's own log, newest at the bottom
// and at most the last 1000 lines.
class ProcessViewer : public QTextBrowser
{
public:
    static constexpr int MaximumBlockCount = 1000;

    explicit ProcessViewer(QWidget *parent);
    ~ProcessViewer() override;

    void setProcess(QProcess *process);

private:
    void onLogEvent(const LogEvent &event);
    void onProcessStarted();
    void onProcessStateChanged(QProcess::ProcessState state);
    void onProcessErrorOccurred(QProcess::ProcessError error);
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessDestroyed();
    void onReadyReadStandardOutput();
    void onReadyReadStandardError();

    void appendMessage(LogLevel level, const QString &text);
    void appendText(const QString &text);

    QPointer<QProcess> m_process;
};
