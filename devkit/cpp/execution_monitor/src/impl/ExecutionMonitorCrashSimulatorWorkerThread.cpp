/*
 * Runs the simulated crash through ExecutionMonitor::execute, so the fault is raised by this
 * thread itself.
 */
#include "impl/ExecutionMonitorCrashSimulatorWorkerThread.h"

#include "ExecutionMonitor.h"

namespace execution_monitor_impl {

void ExecutionMonitorCrashSimulatorWorkerThread::run()
{
    ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
}

} // namespace execution_monitor_impl
