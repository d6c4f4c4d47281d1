#pragma once

#include <QThread>

namespace execution_monitor_impl {

// Crashes on itself under the monitor, so that the crash report names this thread.
class ExecutionMonitorCrashSimulatorWorkerThread : public QThread
{
    Q_OBJECT

protected:
    void run() override;
};

} // namespace execution_monitor_impl
