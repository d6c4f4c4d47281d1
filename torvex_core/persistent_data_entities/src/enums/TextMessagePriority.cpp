#include "enums/TextMessagePriority.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {TextMessagePriority::Blocker, "Blocker"},
    {TextMessagePriority::Critical, "Critical"},
    {TextMessagePriority::High, "High"},
    {TextMessagePriority::Normal, "Normal"},
    {TextMessagePriority::Low, "Low"},
    {TextMessagePriority::Trivial, "Trivial"},
};

constexpr EnumerationTable kTable(kEntries, TextMessagePriority::Normal, "Unexpected value:");

} // namespace

TextMessagePriority TextMessagePriority::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString TextMessagePriority::name() const
{
    return kTable.name(m_value);
}
