#include "enums/LocalDataItemDataType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {LocalDataItemDataType::Undefined, "Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, "TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, "StorageCache"},
};

constexpr EnumerationTable kTable(kEntries, LocalDataItemDataType::Undefined, "Unexpected value:");

} // namespace

LocalDataItemDataType LocalDataItemDataType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString LocalDataItemDataType::name() const
{
    return kTable.name(m_value);
}
