#pragma once

#include <QThread>

// A thread whose event loop runs under ExecutionMonitor::execute, so that a fault in any of its work
// produces a crash report naming the thread.
class MonitoredThread : public QThread
{
    Q_OBJECT

public:
    explicit MonitoredThread(QObject *parent = nullptr);

protected:
    void run() override;
};
