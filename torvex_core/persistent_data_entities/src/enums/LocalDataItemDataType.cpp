/*
 * Pairs the kinds of local data with their texts and binds the table to the class.
 */
#include "enums/LocalDataItemDataType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kLocalDataItemDataTypeEntries[] = {
    {LocalDataItemDataType::Undefined, "Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, "TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, "StorageCache"},
};

// An unlisted number such as 3 becomes Undefined and is then indistinguishable from a stored 0.
constexpr EnumerationTable kLocalDataItemDataTypeTable(kLocalDataItemDataTypeEntries,
    {.fallback = LocalDataItemDataType::Undefined});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(LocalDataItemDataType, kLocalDataItemDataTypeTable)
