/*
 * Converts a room's properties to and from bytes and prints them for debugging. Reading and
 * writing share one field table, so a field has the same key in both directions.
 */
#include "rooms/RoomProperties.h"

#include "impl/PropertyRecordFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

using persistent_data_entities_impl::nestedField;
using persistent_data_entities_impl::plainField;
using persistent_data_entities_impl::PropertyField;

namespace {

// The numbers are the keys in the stored form. Rows may move, but a key stays with its field: if 2
// and 3 were exchanged, a stored auto-add flag would be read as the right to join.
constexpr PropertyField<RoomProperties> kRoomPropertiesFields[] = {
    nestedField<&RoomProperties::m_specificRoomPermissions>(1),
    plainField<&RoomProperties::m_autoAddNewUsersToThisRoom>(2),
    plainField<&RoomProperties::m_canUserSelfAddToThisRoom>(3),
    plainField<&RoomProperties::m_canUserSelfRemoveFromThisRoom>(4),
};

} // namespace

RoomProperties RoomProperties::fromByteArray(const QByteArray &bytes)
{
    return persistent_data_entities_impl::readPropertyRecord<RoomProperties>(bytes, kRoomPropertiesFields);
}

QByteArray RoomProperties::toByteArray() const
{
    return persistent_data_entities_impl::writePropertyRecord<RoomProperties>(*this, kRoomPropertiesFields);
}

// Lists the fields by hand, apart from the table, so a new field has to be added here too.
QString RoomProperties::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomProperties::toString")));
    builder.add(QStringLiteral("m_specificRoomPermissions.toString()"), m_specificRoomPermissions.toString());
    builder.addBool(QStringLiteral("m_autoAddNewUsersToThisRoom"), m_autoAddNewUsersToThisRoom);
    builder.addBool(QStringLiteral("m_canUserSelfAddToThisRoom"), m_canUserSelfAddToThisRoom);
    builder.addBool(QStringLiteral("m_canUserSelfRemoveFromThisRoom"), m_canUserSelfRemoveFromThisRoom);
    return builder.toString();
}
