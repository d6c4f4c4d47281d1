/*
 * Builds a room record from given values and prints it for debugging.
 */
#include "rooms/Room.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

// Marks the record as non-null whatever the values are: a room id of 0 or an empty name is stored
// as given, without a check.
Room::Room(qint64 roomId, RoomType roomType, const QString &roomName, const RoomProperties &properties,
           qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_roomType(roomType)
    , m_roomName(roomName)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString Room::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("Room::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    // The type is printed by name and the properties as their own nested text, while both times
    // stay raw millisecond counts.
    builder.add(QStringLiteral("m_roomType.name()"), m_roomType.name());
    builder.add(QStringLiteral("m_roomName"), m_roomName);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
