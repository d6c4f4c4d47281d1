/*
 * Pairs the priorities with their texts and binds the table to the class.
 */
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

// Zero is a real priority here, Blocker, so only unlisted numbers such as 6 fall back, and they
// land on Normal.
constexpr EnumerationTable kTextMessagePriorityTable(kTextMessagePriorityEntries,
    {.fallback = TextMessagePriority::Normal});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(TextMessagePriority, kTextMessagePriorityTable)
