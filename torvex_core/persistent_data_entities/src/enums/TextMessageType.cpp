#include "enums/TextMessageType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kTextMessageTypeEntries[] = {
    {TextMessageType::Regular, "Regular"},
    {TextMessageType::Issue, "Issue"},
    {TextMessageType::Meeting, "Meeting"},
};

constexpr EnumerationTable kTextMessageTypeTable(kTextMessageTypeEntries, {.fallback = TextMessageType::Regular});

} // namespace

TextMessageType TextMessageType::fromInt(int intValue)
{
    return Value(kTextMessageTypeTable.fromInt(intValue));
}

QString TextMessageType::name() const
{
    return kTextMessageTypeTable.name(m_value);
}
