#include "enums/TextMessagePriority.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kTextMessagePriorityEntries[] = {
    {TextMessagePriority::Blocker, "Blocker"},
    {TextMessagePriority::Critical, "Critical"},
    {TextMessagePriority::High, "High"},
    {TextMessagePriority::Normal, "Normal"},
    {TextMessagePriority::Low, "Low"},
    {TextMessagePriority::Trivial, "Trivial"},
};

constexpr EnumerationTable kTextMessagePriorityTable(kTextMessagePriorityEntries,
    {.fallback = TextMessagePriority::Normal});

} // namespace

TextMessagePriority TextMessagePriority::fromInt(int intValue)
{
    return Value(kTextMessagePriorityTable.fromInt(intValue));
}

QString TextMessagePriority::name() const
{
    return kTextMessagePriorityTable.name(m_value);
}
