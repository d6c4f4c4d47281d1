#pragma once

#include "impl/StackWalkerImpl.h"

#include <ucontext.h>

namespace execution_monitor_impl {

// Walks with libunwind from a copy of a signal's processor context, or, given none, from the calling
// thread's own context at the start of the walk (the walker's frames are then the innermost ones).
// Symbols come from the ELF symbol tables through libunwind and dladdr, demangled.
class StackWalkerImplLinux : public StackWalkerImpl
{
public:
    explicit StackWalkerImplLinux(const ucontext_t *context = nullptr);

    QList<StackFrame> walk(int skipFrames, int maxFrames) override;

private:
    ucontext_t m_context{};
    bool m_hasContext = false;
};

} // namespace execution_monitor_impl
