/*
 * Runs a thread's event loop through ExecutionMonitor.
 */
#include "MonitoredThread.h"

#include "ExecutionMonitor.h"

MonitoredThread::MonitoredThread(QObject *parent)
    : QThread(parent)
{
    setObjectName(QStringLiteral("MonitoredThread"));
}

void MonitoredThread::run()
{
    // The result is dropped, so an escaped exception just ends this thread.
    ExecutionMonitor::execute([this] { QThread::run(); });
}
