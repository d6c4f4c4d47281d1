/*
 * Checks the text that FaultDescriptions::describe gives for a signal number, a signal code and a
 * stack-overflow flag. Each table row holds one such triple with its full expected sentence, and a
 * single parameterised test runs them all. No signal is raised: the numbers are passed in as plain
 * values, so faults that are hard to provoke can be covered too.
 */
#include "impl/FaultDescriptions.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using execution_monitor_impl::FaultDescriptions;

struct DescriptionCase
{
    const char *name;
    int signalNumber;
    // Has a meaning only together with the signal number: on Linux SEGV_MAPERR, BUS_ADRALN and
    // FPE_INTDIV are all 1, yet their rows expect three different texts.
    int signalCode;
    // Takes precedence over the code: UnmappedAddress and StackOverflow both pass SIGSEGV with
    // SEGV_MAPERR, and only this flag changes the expected text.
    bool stackOverflow;
    const char *expected;
};

class FaultDescriptionsTest : public testing::TestWithParam<DescriptionCase>
{
};

TEST_P(FaultDescriptionsTest, DescribesTheFault)
{
    const DescriptionCase &row = GetParam();
    EXPECT_EQ(FaultDescriptions::describe(row.signalNumber, row.signalCode, row.stackOverflow),
              QString::fromUtf8(row.expected));
}

// Shared by the three SIGSEGV rows without the overflow flag, as the text there does not depend on
// the code, not even for a signal sent by a process (SI_USER).
constexpr const char *kAccessViolationDescription =
    "The thread tried to read from or write to a virtual address that it does not have appropriate access to.";
constexpr const char *kBreakpoint = "A breakpoint was encountered.";

// For SIGFPE the code selects the text, and one that names no arithmetic fault, such as SI_USER,
// falls back to "Unknown exception.", as does the SIGABRT row. SIGTRAP has two rows for a
// breakpoint because the int3 instruction on x86 Linux reports SI_KERNEL instead of TRAP_BRKPT.
INSTANTIATE_TEST_SUITE_P(
    Signals, FaultDescriptionsTest,
    testing::Values(
        DescriptionCase{"UnmappedAddress", SIGSEGV, SEGV_MAPERR, false, kAccessViolationDescription},
        DescriptionCase{"ProtectedAddress", SIGSEGV, SEGV_ACCERR, false, kAccessViolationDescription},
        DescriptionCase{"SentSegmentationSignal", SIGSEGV, SI_USER, false, kAccessViolationDescription},
        DescriptionCase{"StackOverflow", SIGSEGV, SEGV_MAPERR, true, "The thread used up its stack."},
        DescriptionCase{"MisalignedAccess", SIGBUS, BUS_ADRALN, false,
                        "The thread tried to read or write data that is misaligned on hardware that does not "
                        "provide alignment."},
        DescriptionCase{"MissingPage", SIGBUS, BUS_ADRERR, false,
                        "The thread tried to access a page that was not present and the system could not load the "
                        "page."},
        DescriptionCase{"IllegalOperand", SIGILL, ILL_ILLOPN, false, "The thread tried to execute an invalid instruction."},
        DescriptionCase{"PrivilegedOpcode", SIGILL, ILL_PRVOPC, false,
                        "The thread tried to execute an instruction whose operation is not allowed in the current "
                        "machine mode."},
        DescriptionCase{"IntegerDivisionByZero", SIGFPE, FPE_INTDIV, false,
                        "The thread tried to divide an integer value by an integer divisor of zero."},
        DescriptionCase{"IntegerOverflow", SIGFPE, FPE_INTOVF, false, "Integer operation overflow."},
        DescriptionCase{"FloatDivisionByZero", SIGFPE, FPE_FLTDIV, false,
                        "The thread tried to divide a floating-point value by a floating-point divisor of zero."},
        DescriptionCase{"FloatOverflow", SIGFPE, FPE_FLTOVF, false, "Floating-point operation overflow."},
        DescriptionCase{"FloatUnderflow", SIGFPE, FPE_FLTUND, false, "Floating-point operation underflow."},
        DescriptionCase{"FloatInexact", SIGFPE, FPE_FLTRES, false,
                        "The result of a floating-point operation cannot be represented exactly as a decimal "
                        "fraction."},
        DescriptionCase{"FloatInvalid", SIGFPE, FPE_FLTINV, false, "Invalid floating-point operation."},
        DescriptionCase{"SubscriptOutOfRange", SIGFPE, FPE_FLTSUB, false,
                        "The thread tried to access an array element that is out of bounds."},
        DescriptionCase{"UnknownArithmeticCode", SIGFPE, SI_USER, false, "Unknown exception."},
        DescriptionCase{"BreakpointTrap", SIGTRAP, TRAP_BRKPT, false, kBreakpoint},
        DescriptionCase{"Int3Instruction", SIGTRAP, SI_KERNEL, false, kBreakpoint},
        DescriptionCase{"TraceStep", SIGTRAP, TRAP_TRACE, false,
                        "A trace trap or other single-instruction mechanism signaled that one instruction has been "
                        "executed."},
        DescriptionCase{"OtherSignal", SIGABRT, SI_USER, false, "Unknown exception."}),
    rowName<DescriptionCase>);

} // namespace
