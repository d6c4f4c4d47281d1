#pragma once

#include "impl/ExecutionMonitorImpl.h"

namespace execution_monitor_impl {

// The monitor of one thread: while it lives it is the thread's current monitor, so faults on the thread
// are reported through it. Creating the first one installs the process-wide fault signal handlers.
class ExecutionMonitorImplLinux : public ExecutionMonitorImpl
{
public:
    ExecutionMonitorImplLinux();
    ~ExecutionMonitorImplLinux() override;
    ExecutionMonitorImplLinux(const ExecutionMonitorImplLinux &) = delete;
    ExecutionMonitorImplLinux &operator=(const ExecutionMonitorImplLinux &) = delete;

private:
    ExecutionMonitorImpl *m_previousMonitor = nullptr;
};

} // namespace execution_monitor_impl
