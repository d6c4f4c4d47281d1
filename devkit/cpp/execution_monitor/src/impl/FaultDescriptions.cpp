/*
 * Maps a fault signal and its si_code to one fixed sentence for the crash report. describe picks a
 * helper by signal number, and the helper then looks at the code. The split by signal is needed
 * because si_code values overlap: the same number means different things under different signals.
 * Codes without a sentence of their own fall back to a general one, so the result is never empty.
 */
#include "impl/FaultDescriptions.h"

#include <csignal>

namespace execution_monitor_impl {

namespace {

// An overflow raises the same SIGSEGV as other bad accesses, so the caller's check of the faulting
// address decides here and the si_code is not consulted.
QString describeSegmentationFault(bool stackOverflow)
{
    if (stackOverflow) {
        return QStringLiteral("The thread used up its stack.");
    }
    return QStringLiteral(
        "The thread tried to read from or write to a virtual address that it does not have appropriate access to.");
}

QString describeBusError(int code)
{
    // Any other code, BUS_ADRERR for example, gets the page text below.
    if (code == BUS_ADRALN) {
        return QStringLiteral(
            "The thread tried to read or write data that is misaligned on hardware that does not provide alignment.");
    }
    return QStringLiteral("The thread tried to access a page that was not present and the system could not load the page.");
}

QString describeIllegalInstruction(int code)
{
    // Covers both a privileged opcode and a privileged register; other codes, such as ILL_ILLOPN,
    // count as an invalid instruction.
    if (code == ILL_PRVOPC || code == ILL_PRVREG) {
        return QStringLiteral(
            "The thread tried to execute an instruction whose operation is not allowed in the current machine mode.");
    }
    return QStringLiteral("The thread tried to execute an invalid instruction.");
}

QString describeArithmeticError(int code)
{
    // Despite the signal's name, integer faults arrive here too: on x86, 7 / 0 raises SIGFPE with
    // FPE_INTDIV.
    switch (code) {
    case FPE_INTDIV:
        return QStringLiteral("The thread tried to divide an integer value by an integer divisor of zero.");
    case FPE_INTOVF:
        return QStringLiteral("Integer operation overflow.");
    case FPE_FLTDIV:
        return QStringLiteral("The thread tried to divide a floating-point value by a floating-point divisor of zero.");
    case FPE_FLTOVF:
        return QStringLiteral("Floating-point operation overflow.");
    case FPE_FLTUND:
        return QStringLiteral("Floating-point operation underflow.");
    case FPE_FLTRES:
        return QStringLiteral(
            "The result of a floating-point operation cannot be represented exactly as a decimal fraction.");
    case FPE_FLTINV:
        return QStringLiteral("Invalid floating-point operation.");
    case FPE_FLTSUB:
        return QStringLiteral("The thread tried to access an array element that is out of bounds.");
    default:
        return QStringLiteral("Unknown exception.");
    }
}

QString describeTrap(int code)
{
    // An int3 instruction arrives with SI_KERNEL rather than TRAP_BRKPT, so every trap but a trace step
    // counts as a breakpoint.
    if (code == TRAP_TRACE) {
        return QStringLiteral(
            "A trace trap or other single-instruction mechanism signaled that one instruction has been executed.");
    }
    return QStringLiteral("A breakpoint was encountered.");
}

} // namespace

QString FaultDescriptions::describe(int signalNumber, int signalCode, bool stackOverflow)
{
    switch (signalNumber) {
    case SIGSEGV:
        return describeSegmentationFault(stackOverflow);
    case SIGBUS:
        return describeBusError(signalCode);
    case SIGILL:
        return describeIllegalInstruction(signalCode);
    case SIGFPE:
        return describeArithmeticError(signalCode);
    case SIGTRAP:
        return describeTrap(signalCode);
    // Same text as for an unlisted SIGFPE code.
    default:
        return QStringLiteral("Unknown exception.");
    }
}

} // namespace execution_monitor_impl
