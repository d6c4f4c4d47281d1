#include "enums/RoomType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {RoomType::Private, "Private"},
    {RoomType::Public, "Public"},
};

constexpr EnumerationTable kTable(kEntries, RoomType::Private, "Unexpected value:");

} // namespace

RoomType RoomType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString RoomType::name() const
{
    return kTable.name(m_value);
}
