/*
 * Lists the two room types and falls back to Private, so an unlisted number is not read as Public.
 */
#include "enums/RoomType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kRoomTypeEntries[] = {
    {RoomType::Private, "Private"},
    {RoomType::Public, "Public"},
};

constexpr EnumerationTable kRoomTypeTable(kRoomTypeEntries, {.fallback = RoomType::Private});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(RoomType, kRoomTypeTable)
