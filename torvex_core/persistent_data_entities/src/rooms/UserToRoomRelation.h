#pragma once

#include "rooms/UserToRoomRelationProperties.h"

#include <QtGlobal>

// One user's membership in one room; the pair of ids identifies it. Printed by the relation set, which
// shows both ids and the properties' text.
class UserToRoomRelation
{
public:
    UserToRoomRelation() = default;
    UserToRoomRelation(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const UserToRoomRelationProperties &properties() const { return m_properties; }

    bool operator==(const UserToRoomRelation &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    UserToRoomRelationProperties m_properties;
};
