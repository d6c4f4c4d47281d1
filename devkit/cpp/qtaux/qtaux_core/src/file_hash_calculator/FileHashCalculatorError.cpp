#include "FileHashCalculatorError.h"

#include "prime/EnumerationTable.h"

namespace {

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

constexpr EnumerationTable kFileHashCalculatorErrorTable(kFileHashCalculatorErrorEntries,
                                                         {.fallback = FileHashCalculatorError::UnspecifiedError,
                                                          .fromIntLogText = "Unexpected intValue:",
                                                          .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

FileHashCalculatorError FileHashCalculatorError::fromInt(int intValue)
{
    return Value(kFileHashCalculatorErrorTable.fromInt(intValue));
}

QString FileHashCalculatorError::name() const
{
    return kFileHashCalculatorErrorTable.name(m_value);
}
