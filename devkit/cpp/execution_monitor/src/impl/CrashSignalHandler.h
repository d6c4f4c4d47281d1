#pragma once

#include <csignal>

namespace execution_monitor_impl {

// The process-wide handlers of the fault signals. A fault on a thread with a current monitor becomes a crash
// report; on any other thread it goes on to whatever handled the signal before (the default action, or a
// sanitizer's handler), so such threads are not intercepted.
class CrashSignalHandler
{
public:
    CrashSignalHandler() = delete;

    // Installs the handlers on first call; later calls do nothing.
    static void installOnce();

    // Ends the process with the fault signal being handled on this thread: its default action is restored
    // and the signal raised again, which keeps core dumps and the shell's report.
    [[noreturn]] static void endProcess();

    // A report that takes longer than this (a handler blocked on a lock the faulting code held) is cut
    // short by SIGALRM.
    static void setReportTimeLimitSeconds(unsigned seconds);

    // Exit status when a second fault happens while the first one is being reported.
    static constexpr int kSecondFaultExitStatus = 70;

private:
    static void onSignal(int signalNumber, siginfo_t *info, void *context);
    static void passOn(int signalNumber, siginfo_t *info, void *context);
};

} // namespace execution_monitor_impl
