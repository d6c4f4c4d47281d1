#pragma once

#include <QString>

namespace execution_monitor_impl {

// The description of a fault signal in a crash report, from the signal, its si_code and whether the
// faulting address lies just below the thread's stack.
class FaultDescriptions
{
public:
    FaultDescriptions() = delete;

    static QString describe(int signalNumber, int signalCode, bool stackOverflow);
};

} // namespace execution_monitor_impl
