#include "ExecutionMonitor.h"

#include "impl/ExecutionMonitorCrashSimulatorWorkerThread.h"
#include "impl/ExecutionMonitorImplLinux.h"

#include <QDebug>
#include <QThreadStorage>

#include <cxxabi.h>

#include <exception>

namespace {

ExecutionMonitor::CrashReportHandler &crashReportHandlerStorage()
{
    static ExecutionMonitor::CrashReportHandler handler;
    return handler;
}

// Owns each thread's monitor; the toolkit deletes it when the thread ends.
QThreadStorage<execution_monitor_impl::ExecutionMonitorImplLinux *> &monitors()
{
    static QThreadStorage<execution_monitor_impl::ExecutionMonitorImplLinux *> storage;
    return storage;
}

} // namespace

int ExecutionMonitor::execute(const std::function<void()> &work)
{
    if (!monitors().hasLocalData()) {
        monitors().setLocalData(new execution_monitor_impl::ExecutionMonitorImplLinux);
    }
    try {
        work();
        return 0;
    } catch (const abi::__forced_unwind &) {
        // Thread cancellation unwinds through here and must not be swallowed.
        throw;
    } catch (const std::exception &exception) {
        qCritical() << "std::exception: " << exception.what();
        return 1;
    } catch (...) {
        qCritical() << "Unexpected exception";
        return 1;
    }
}

void ExecutionMonitor::setCrashReportHandler(const CrashReportHandler &handler)
{
    crashReportHandlerStorage() = handler;
}

const ExecutionMonitor::CrashReportHandler &ExecutionMonitor::crashReportHandler()
{
    return crashReportHandlerStorage();
}

// The sanitizers would stop at the null read themselves; the point here is the hardware fault.
// The GNU spelling: clang ignores no_sanitize written as a standard attribute in the gnu namespace.
__attribute__((noinline, no_sanitize("undefined"))) void ExecutionMonitor::simulateCrashInCurrentThread()
{
    // Read through a volatile pointer so that the compiler keeps a real load from address 0.
    int *volatile nullPointer = nullptr;
    [[maybe_unused]] volatile int value = *nullPointer;
}

void ExecutionMonitor::simulateCrashInWorkerThread()
{
    // Never deleted: the process ends with the crash it simulates.
    auto *thread = new execution_monitor_impl::ExecutionMonitorCrashSimulatorWorkerThread;
    thread->setObjectName(QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread"));
    thread->start(QThread::currentThread()->priority());
}
