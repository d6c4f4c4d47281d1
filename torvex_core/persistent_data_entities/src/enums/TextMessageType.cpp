/*
 * Pairs the message types with their texts, with Regular as the fallback.
 */
#include "enums/TextMessageType.h"

#include "prime/EnumerationTable.h"

namespace {

// Issue (256) and Meeting (512) do not fit in 8 bits; cut to one byte, both would become 0,
// Regular.
constexpr EnumerationEntry kTextMessageTypeEntries[] = {
    {TextMessageType::Regular, "Regular"},
    {TextMessageType::Issue, "Issue"},
    {TextMessageType::Meeting, "Meeting"},
};

constexpr EnumerationTable kTextMessageTypeTable(kTextMessageTypeEntries, {.fallback = TextMessageType::Regular});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(TextMessageType, kTextMessageTypeTable)
