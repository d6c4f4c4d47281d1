/*
 * Pairs the client types with their texts and hands the table to the macro that supplies the
 * class's functions.
 */
#include "enums/ClientType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kClientTypeEntries[] = {
    {ClientType::Unknown, "Unknown"},
    {ClientType::Windows, "Windows"},
    {ClientType::MacOS, "MacOS"},
    {ClientType::LinuxDesktop, "LinuxDesktop"},
    {ClientType::Android, "Android"},
    {ClientType::iOS, "iOS"},
    {ClientType::Web, "Web"},
};

// Unknown is both a listed value and the fallback, so after reading, a stored 0 and an unlisted 7
// look the same.
constexpr EnumerationTable kClientTypeTable(kClientTypeEntries,
    {.fallback = ClientType::Unknown,
     .fromIntLogText = "Unexpected intValue:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(ClientType, kClientTypeTable)
