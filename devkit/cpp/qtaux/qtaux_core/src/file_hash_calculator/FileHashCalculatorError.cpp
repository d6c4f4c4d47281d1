/*
 * Pairs each error value with its name in a compile-time table, then hands that table to the macro
 * that serves the type.
 */
#include "FileHashCalculatorError.h"

#include "prime/EnumerationTable.h"

namespace {

// Every enumerator in the header has its row here; a new one needs a row as well.
constexpr EnumerationEntry kFileHashCalculatorErrorEntries[] = {
    {FileHashCalculatorError::NoError, "NoError"},
    {FileHashCalculatorError::NoSuchFileError, "NoSuchFileError"},
    {FileHashCalculatorError::FileReadError, "FileReadError"},
    {FileHashCalculatorError::FileModifiedDuringProcessingError, "FileModifiedDuringProcessingError"},
    {FileHashCalculatorError::FileDeletedDuringProcessingError, "FileDeletedDuringProcessingError"},
    {FileHashCalculatorError::RangeIsOutOfBoundsError, "RangeIsOutOfBoundsError"},
    {FileHashCalculatorError::InterruptedError, "InterruptedError"},
    {FileHashCalculatorError::UnspecifiedError, "UnspecifiedError"},
};

// The fallback keeps the header's promise for integers outside the list: 42, for example, reads as
// UnspecifiedError.
constexpr EnumerationTable kFileHashCalculatorErrorTable(kFileHashCalculatorErrorEntries,
                                                         {.fallback = FileHashCalculatorError::UnspecifiedError,
                                                          .fromIntLogText = "Unexpected intValue:",
                                                          .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(FileHashCalculatorError, kFileHashCalculatorErrorTable)
