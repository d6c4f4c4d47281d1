#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace execution_monitor_impl {

class ExecutionMonitorImpl;

// The fault-handling record of one monitored thread: its current monitor, the fault being reported and the
// alternate signal stack on which a fault, stack overflow included, is handled. A signal handler reaches it
// through a plain thread-local pointer, so nothing is constructed lazily inside the handler.
class ThreadFaultState
{
public:
    ~ThreadFaultState();
    ThreadFaultState(const ThreadFaultState &) = delete;
    ThreadFaultState &operator=(const ThreadFaultState &) = delete;

    // Null on threads without a monitor; safe to call in a signal handler.
    static ThreadFaultState *current();
    static ThreadFaultState &currentOrCreate();

    ExecutionMonitorImpl *currentMonitor() const;
    void setCurrentMonitor(ExecutionMonitorImpl *monitor);

    // False when this thread is already reporting a fault (a second fault inside the report).
    bool beginFault(int signalNumber);
    int faultSignal() const;

    // A fault just below the thread's stack means that the thread used up its stack.
    bool isStackOverflowAddress(const void *faultAddress) const;

private:
    ThreadFaultState();
    void installAlternateStack();
    void readStackBounds();

    ExecutionMonitorImpl *m_currentMonitor = nullptr;
    volatile sig_atomic_t m_faultSignal = 0;
    std::uintptr_t m_stackLow = 0;
    void *m_alternateStack = nullptr;
    std::size_t m_alternateStackSize = 0;
    stack_t m_previousAlternateStack{};
    bool m_alternateStackInstalled = false;
};

} // namespace execution_monitor_impl
