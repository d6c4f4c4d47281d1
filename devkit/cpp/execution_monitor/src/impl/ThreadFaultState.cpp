#include "impl/ThreadFaultState.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>

namespace execution_monitor_impl {

namespace {

// Room for the stack walk, symbol lookups and the crash-report handler (which writes a file through the
// logger), with sanitizer-instrumented frames in the test build.
constexpr std::size_t kAlternateStackSize = 1024 * 1024;
// The kernel keeps a gap of this size below a growing stack; a fault in it is an overflow.
constexpr std::uintptr_t kStackGuardGap = 1024 * 1024;

thread_local ThreadFaultState *t_state = nullptr;
thread_local std::unique_ptr<ThreadFaultState> t_stateOwner;

std::size_t pageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

ThreadFaultState::ThreadFaultState()
{
    readStackBounds();
    installAlternateStack();
}

ThreadFaultState::~ThreadFaultState()
{
    t_state = nullptr;
    if (m_alternateStackInstalled) {
        sigaltstack(&m_previousAlternateStack, nullptr);
    }
    if (m_alternateStack) {
        munmap(m_alternateStack, m_alternateStackSize);
    }
}

ThreadFaultState *ThreadFaultState::current()
{
    return t_state;
}

ThreadFaultState &ThreadFaultState::currentOrCreate()
{
    if (!t_state) {
        t_stateOwner.reset(new ThreadFaultState);
        t_state = t_stateOwner.get();
    }
    return *t_state;
}

ExecutionMonitorImpl *ThreadFaultState::currentMonitor() const
{
    return m_currentMonitor;
}

void ThreadFaultState::setCurrentMonitor(ExecutionMonitorImpl *monitor)
{
    m_currentMonitor = monitor;
}

bool ThreadFaultState::beginFault(int signalNumber)
{
    if (m_faultSignal != 0) {
        return false;
    }
    m_faultSignal = signalNumber;
    return true;
}

int ThreadFaultState::faultSignal() const
{
    return m_faultSignal;
}

bool ThreadFaultState::isStackOverflowAddress(const void *faultAddress) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(faultAddress);
    if (m_stackLow == 0 || address >= m_stackLow + pageSize()) {
        return false;
    }
    return address + kStackGuardGap >= m_stackLow;
}

void ThreadFaultState::readStackBounds()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
        return;
    }
    void *stackAddress = nullptr;
    std::size_t stackSize = 0;
    if (pthread_attr_getstack(&attributes, &stackAddress, &stackSize) == 0) {
        m_stackLow = reinterpret_cast<std::uintptr_t>(stackAddress);
    }
    pthread_attr_destroy(&attributes);
}

void ThreadFaultState::installAlternateStack()
{
    // One guard page at the low end, so that overrunning the signal stack faults instead of corrupting memory.
    const std::size_t guard = pageSize();
    const std::size_t size = kAlternateStackSize + guard;
    void *memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) {
        return;
    }
    mprotect(memory, guard, PROT_NONE);
    m_alternateStack = memory;
    m_alternateStackSize = size;

    stack_t stack{};
    stack.ss_sp = static_cast<char *>(memory) + guard;
    stack.ss_size = kAlternateStackSize;
    m_alternateStackInstalled = sigaltstack(&stack, &m_previousAlternateStack) == 0;
}

} // namespace execution_monitor_impl
