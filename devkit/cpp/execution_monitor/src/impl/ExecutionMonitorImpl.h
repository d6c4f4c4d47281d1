#pragma once

#include <QString>

namespace execution_monitor_impl {

// Builds and delivers the crash report of a fault on the calling thread, then ends the process.
class ExecutionMonitorImpl
{
public:
    virtual ~ExecutionMonitorImpl();

    // context: the processor context of the fault (a ucontext_t), or null to walk from here.
    [[noreturn]] void onUnhandledException(const QString &exceptionText, void *context);

    static constexpr int kMaxCallStackFrames = 150;

    static QString crashReportText(const QString &exceptionText, const QString &threadName,
                                   const QString &callStackText);
    static QString currentThreadName();
};

} // namespace execution_monitor_impl
