/*
 * Builds a non-null membership; both ids are stored as given, without a check.
 */
#include "rooms/UserToRoomRelation.h"

UserToRoomRelation::UserToRoomRelation(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties)
    : m_isNull(false)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_properties(properties)
{
}
