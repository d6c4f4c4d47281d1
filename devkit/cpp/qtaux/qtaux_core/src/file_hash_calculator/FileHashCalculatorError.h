#pragma once

#include "prime/EnumerationValue.h"

#include <QString>

// The outcome of one file hash calculation.
class FileHashCalculatorError : public EnumerationValue<FileHashCalculatorError, int>
{
public:
    // A fixed underlying type, so that a value outside the list is still a valid object to name.
    enum Value : int {
        NoError = 0,
        NoSuchFileError = 1,
        FileReadError = 2,
        FileModifiedDuringProcessingError = 3,
        FileDeletedDuringProcessingError = 4,
        RangeIsOutOfBoundsError = 5,
        InterruptedError = 6,
        UnspecifiedError = 7,
    };

    static constexpr Value nullValue = NoError;
    using EnumerationValue::EnumerationValue;

    // Any other integer is logged and read as UnspecifiedError.
    static FileHashCalculatorError fromInt(int intValue);

    QString name() const;
};
