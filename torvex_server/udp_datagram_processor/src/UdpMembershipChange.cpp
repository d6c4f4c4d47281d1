/*
 * Builds membership changes through one factory for each kind and describes them as text. A
 * factory fills only the fields that its kind uses; an id that does not apply stays 0 and the
 * member list stays empty, so readers must look at the kind first.
 */
#include "UdpMembershipChange.h"

UdpMembershipChange::UdpMembershipChange(Kind kind, qint64 userId, qint64 roomId)
    : m_kind(kind)
    , m_userId(userId)
    , m_roomId(roomId)
{
}

UdpMembershipChange UdpMembershipChange::relationCreated(qint64 userId, qint64 roomId)
{
    return UdpMembershipChange(Kind::RelationCreated, userId, roomId);
}

UdpMembershipChange UdpMembershipChange::relationDeleted(qint64 userId, qint64 roomId)
{
    return UdpMembershipChange(Kind::RelationDeleted, userId, roomId);
}

UdpMembershipChange UdpMembershipChange::roomCreated(qint64 roomId)
{
    return UdpMembershipChange(Kind::RoomCreated, 0, roomId);
}

// The only factory that fills the member list. An empty list is a valid value and means a room
// without members.
UdpMembershipChange UdpMembershipChange::roomMembersSet(qint64 roomId, const QList<qint64> &memberUserIds)
{
    UdpMembershipChange change(Kind::RoomMembersSet, 0, roomId);
    // The order is kept as given, and equality compares the lists in order: members 3, 5 and
    // members 5, 3 make unequal changes.
    change.m_memberUserIds = memberUserIds;
    return change;
}

UdpMembershipChange UdpMembershipChange::roomDeleted(qint64 roomId)
{
    return UdpMembershipChange(Kind::RoomDeleted, 0, roomId);
}

UdpMembershipChange UdpMembershipChange::userDeleted(qint64 userId)
{
    return UdpMembershipChange(Kind::UserDeleted, userId, 0);
}

QString UdpMembershipChange::toString() const
{
    switch (m_kind) {
    case Kind::None:
        return QStringLiteral("UdpMembershipChange(null)");
    case Kind::RelationCreated:
        return QStringLiteral("UdpMembershipChange(relation created: user %1, room %2)").arg(m_userId).arg(m_roomId);
    case Kind::RelationDeleted:
        return QStringLiteral("UdpMembershipChange(relation deleted: user %1, room %2)").arg(m_userId).arg(m_roomId);
    case Kind::RoomCreated:
        return QStringLiteral("UdpMembershipChange(room %1 created)").arg(m_roomId);
    case Kind::RoomMembersSet:
        // Gives the number of members, not their ids: room 7 with users 3 and 5 reads "room 7
        // members: 2".
        return QStringLiteral("UdpMembershipChange(room %1 members: %2)").arg(m_roomId).arg(m_memberUserIds.size());
    case Kind::RoomDeleted:
        return QStringLiteral("UdpMembershipChange(room %1 deleted)").arg(m_roomId);
    case Kind::UserDeleted:
        return QStringLiteral("UdpMembershipChange(user %1 deleted)").arg(m_userId);
    }
    // Reached only by a value outside the enumerators, since each kind returns above.
    return QString();
}
