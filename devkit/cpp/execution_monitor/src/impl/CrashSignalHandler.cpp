#include "impl/CrashSignalHandler.h"

#include "impl/ExecutionMonitorImpl.h"
#include "impl/FaultDescriptions.h"
#include "impl/ThreadFaultState.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace execution_monitor_impl {

namespace {

constexpr std::array<int, 5> kFaultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
constexpr unsigned kDefaultReportTimeLimitSeconds = 30;

// What handled each fault signal before us; written once under the call_once, read in the handler.
std::array<struct sigaction, NSIG> g_previousActions{};
std::atomic<unsigned> g_reportTimeLimitSeconds{kDefaultReportTimeLimitSeconds};

void setDefaultAction(int signalNumber)
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

void unblock(int signalNumber)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

void CrashSignalHandler::installOnce()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signalNumber : kFaultSignals) {
            struct sigaction action{};
            action.sa_sigaction = &CrashSignalHandler::onSignal;
            // SA_NODEFER lets a fault inside the report reach the handler again, which then ends the process
            // at once; with the signal blocked the kernel would kill it without a word.
            action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
            sigemptyset(&action.sa_mask);
            sigaction(signalNumber, &action, &g_previousActions[signalNumber]);
        }
    });
}

void CrashSignalHandler::endProcess()
{
    const ThreadFaultState *state = ThreadFaultState::current();
    const int signalNumber = state && state->faultSignal() != 0 ? state->faultSignal() : SIGABRT;
    setDefaultAction(signalNumber);
    unblock(signalNumber);
    raise(signalNumber);
    // Only reached when the signal's default action does not end the process (a debugger swallowed it).
    _exit(128 + signalNumber);
}

void CrashSignalHandler::setReportTimeLimitSeconds(unsigned seconds)
{
    g_reportTimeLimitSeconds = seconds;
}

void CrashSignalHandler::onSignal(int signalNumber, siginfo_t *info, void *context)
{
    ThreadFaultState *state = ThreadFaultState::current();
    if (!state || !state->currentMonitor()) {
        passOn(signalNumber, info, context);
        return;
    }
    if (!state->beginFault(signalNumber)) {
        _exit(kSecondFaultExitStatus);
    }
    setDefaultAction(SIGALRM);
    unblock(SIGALRM);
    alarm(g_reportTimeLimitSeconds);

    const bool stackOverflow = signalNumber == SIGSEGV && state->isStackOverflowAddress(info->si_addr);
    state->currentMonitor()->onUnhandledException(
        FaultDescriptions::describe(signalNumber, info->si_code, stackOverflow), context);
}

void CrashSignalHandler::passOn(int signalNumber, siginfo_t *info, void *context)
{
    const struct sigaction &previous = g_previousActions[signalNumber];
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signalNumber);
        return;
    }
    // From now on the signal takes its earlier course; raising it again applies that course now, also to
    // a trap, whose instruction is not executed again on return.
    sigaction(signalNumber, &previous, nullptr);
    raise(signalNumber);
}

} // namespace execution_monitor_impl
