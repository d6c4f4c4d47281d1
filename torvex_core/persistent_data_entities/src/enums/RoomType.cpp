#include "enums/RoomType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kRoomTypeEntries[] = {
    {RoomType::Private, "Private"},
    {RoomType::Public, "Public"},
};

constexpr EnumerationTable kRoomTypeTable(kRoomTypeEntries, {.fallback = RoomType::Private});

} // namespace

RoomType RoomType::fromInt(int intValue)
{
    return Value(kRoomTypeTable.fromInt(intValue));
}

QString RoomType::name() const
{
    return kRoomTypeTable.name(m_value);
}
