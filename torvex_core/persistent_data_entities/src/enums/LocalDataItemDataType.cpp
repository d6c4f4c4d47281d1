#include "enums/LocalDataItemDataType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kLocalDataItemDataTypeEntries[] = {
    {LocalDataItemDataType::Undefined, "Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, "TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, "StorageCache"},
};

constexpr EnumerationTable kLocalDataItemDataTypeTable(kLocalDataItemDataTypeEntries,
    {.fallback = LocalDataItemDataType::Undefined});

} // namespace

LocalDataItemDataType LocalDataItemDataType::fromInt(int intValue)
{
    return Value(kLocalDataItemDataTypeTable.fromInt(intValue));
}

QString LocalDataItemDataType::name() const
{
    return kLocalDataItemDataTypeTable.name(m_value);
}
