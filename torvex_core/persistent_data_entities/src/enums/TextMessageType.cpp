#include "enums/TextMessageType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {TextMessageType::Regular, "Regular"},
    {TextMessageType::Issue, "Issue"},
    {TextMessageType::Meeting, "Meeting"},
};

constexpr EnumerationTable kTable(kEntries, TextMessageType::Regular, "Unexpected value:");

} // namespace

TextMessageType TextMessageType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString TextMessageType::name() const
{
    return kTable.name(m_value);
}
