/*
 * Fills table-driven enumeration tests with the rows for FileHashCalculatorError. One suite pairs
 * the values 0 to 7 with their names, one converts integers outside that range, and one names a
 * value that is already stored. The function pointers and the log location are defined once and
 * shared by the rows.
 */
#include "file_hash_calculator/FileHashCalculatorError.h"

#include "EnumerationRows.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Taking the address of the template instance fixes the enumeration type, so that a row can carry
// the conversion as a plain value.
constexpr auto hashError = &readFromInt<FileHashCalculatorError>;
constexpr auto storedHashError = &nameOfStored<FileHashCalculatorError, FileHashCalculatorError::Value>;
constexpr LogLocation hashErrorLocation = LogLocation::OwnFunction;

INSTANTIATE_TEST_SUITE_P(Values, EnumerationTableTest, testing::Values(
    TableCase{"HashError", hashError, {{0, "NoError"}, {1, "NoSuchFileError"}, {2, "FileReadError"},
        {3, "FileModifiedDuringProcessingError"}, {4, "FileDeletedDuringProcessingError"},
        {5, "RangeIsOutOfBoundsError"}, {6, "InterruptedError"}, {7, "UnspecifiedError"}}}),
    rowName<TableCase>);

// The integers just past either end of the table, 8 and -1, must both turn into 7, with the
// rejected number in the message.
INSTANTIATE_TEST_SUITE_P(Values, EnumerationFromIntTest, testing::Values(
    FromIntCase{"HashErrorAboveTheLastIsUnspecified", hashError, 8, 7, "UnspecifiedError", "Unexpected intValue: 8",
                hashErrorLocation},
    FromIntCase{"HashErrorNegativeIsUnspecified", hashError, -1, 7, "UnspecifiedError", "Unexpected intValue: -1",
                hashErrorLocation}),
    rowName<FromIntCase>);

// A stored 9 is not replaced by 7 as in the conversion above: its name becomes the digits "9", and
// the message speaks of m_value instead of intValue.
INSTANTIATE_TEST_SUITE_P(Values, EnumerationStoredNameTest, testing::Values(
    StoredNameCase{"HashErrorNoError", storedHashError, 0, "NoError", "", hashErrorLocation},
    StoredNameCase{"HashErrorNoSuchFile", storedHashError, 1, "NoSuchFileError", "", hashErrorLocation},
    StoredNameCase{"HashErrorFileRead", storedHashError, 2, "FileReadError", "", hashErrorLocation},
    StoredNameCase{"HashErrorModified", storedHashError, 3, "FileModifiedDuringProcessingError", "", hashErrorLocation},
    StoredNameCase{"HashErrorDeleted", storedHashError, 4, "FileDeletedDuringProcessingError", "", hashErrorLocation},
    StoredNameCase{"HashErrorRange", storedHashError, 5, "RangeIsOutOfBoundsError", "", hashErrorLocation},
    StoredNameCase{"HashErrorInterrupted", storedHashError, 6, "InterruptedError", "", hashErrorLocation},
    StoredNameCase{"HashErrorUnspecified", storedHashError, 7, "UnspecifiedError", "", hashErrorLocation},
    StoredNameCase{"HashErrorOutsideTheTableGivesDigits", storedHashError, 9, "9", "Unexpected m_value: 9",
                   hashErrorLocation}),
    rowName<StoredNameCase>);

} // namespace
