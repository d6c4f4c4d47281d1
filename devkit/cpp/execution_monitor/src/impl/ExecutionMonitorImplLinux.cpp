/*
 * Keeps a chain of monitors per thread: the constructor saves the current monitor and takes its
 * place, and the destructor puts the saved one back, so nested monitors must be destroyed in
 * reverse order.
 */
#include "impl/ExecutionMonitorImplLinux.h"

#include "impl/CrashSignalHandler.h"
#include "impl/ThreadFaultState.h"

namespace execution_monitor_impl {

ExecutionMonitorImplLinux::ExecutionMonitorImplLinux()
{
    ThreadFaultState &state = ThreadFaultState::currentOrCreate();
    m_previousMonitor = state.currentMonitor();
    state.setCurrentMonitor(this);
    CrashSignalHandler::installOnce();
}

ExecutionMonitorImplLinux::~ExecutionMonitorImplLinux()
{
    // At thread exit the fault state may already be gone.
    if (ThreadFaultState *state = ThreadFaultState::current()) {
        state->setCurrentMonitor(m_previousMonitor);
    }
}

} // namespace execution_monitor_impl
