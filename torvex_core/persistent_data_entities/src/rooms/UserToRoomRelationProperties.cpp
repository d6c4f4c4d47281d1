/*
 * Converts a member's room settings to and from bytes and prints them for debugging. One table
 * drives both directions, so a new field with a row there is read and written alike, while the
 * debug text names its fields separately.
 */
#include "rooms/UserToRoomRelationProperties.h"

#include "impl/PropertyRecordFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

using persistent_data_entities_impl::nestedField;
using persistent_data_entities_impl::plainField;
using persistent_data_entities_impl::PropertyField;

namespace {

// Keys 1 to 4 hold the flags and key 5 the personal permission set, which is a record of its own
// and therefore a nested field. Stored bytes know a field only by its key, so a new field takes an
// unused number and existing ones keep theirs.
constexpr PropertyField<UserToRoomRelationProperties> kUserToRoomRelationPropertiesFields[] = {
    plainField<&UserToRoomRelationProperties::m_isModerator>(1),
    plainField<&UserToRoomRelationProperties::m_isArchived>(2),
    plainField<&UserToRoomRelationProperties::m_isPinned>(3),
    plainField<&UserToRoomRelationProperties::m_isNotificationsMuted>(4),
    nestedField<&UserToRoomRelationProperties::m_personalRoomPermissions>(5),
};

} // namespace

UserToRoomRelationProperties UserToRoomRelationProperties::fromByteArray(const QByteArray &bytes)
{
    return persistent_data_entities_impl::readPropertyRecord<UserToRoomRelationProperties>(bytes, kUserToRoomRelationPropertiesFields);
}

QByteArray UserToRoomRelationProperties::toByteArray() const
{
    return persistent_data_entities_impl::writePropertyRecord<UserToRoomRelationProperties>(*this, kUserToRoomRelationPropertiesFields);
}

QString UserToRoomRelationProperties::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserToRoomRelationProperties::toString")));
    builder.addBool(QStringLiteral("m_isModerator"), m_isModerator);
    builder.addBool(QStringLiteral("m_isArchived"), m_isArchived);
    builder.addBool(QStringLiteral("m_isPinned"), m_isPinned);
    builder.addBool(QStringLiteral("m_isNotificationsMuted"), m_isNotificationsMuted);
    // The permission set contributes its whole text as one value inside this one.
    builder.add(QStringLiteral("m_personalRoomPermissions.toString()"), m_personalRoomPermissions.toString());
    return builder.toString();
}
