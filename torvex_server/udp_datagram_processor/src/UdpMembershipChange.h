#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One change of room memberships as the UDP side applies it to its sets: a relation made or ended, a room
// with all its members (as read when the room was created), a room gone, a user gone from every room. Null
// for an engine event that changes no membership.
class UdpMembershipChange
{
public:
    enum class Kind { None, RelationCreated, RelationDeleted, RoomCreated, RoomMembersSet, RoomDeleted, UserDeleted };

    UdpMembershipChange() = default;

    static UdpMembershipChange relationCreated(qint64 userId, qint64 roomId);
    static UdpMembershipChange relationDeleted(qint64 userId, qint64 roomId);
    // Names no members: the glue reads them and hands the room on as members set.
    static UdpMembershipChange roomCreated(qint64 roomId);
    // Every member of the room, in any order; none when it has none.
    static UdpMembershipChange roomMembersSet(qint64 roomId, const QList<qint64> &memberUserIds);
    static UdpMembershipChange roomDeleted(qint64 roomId);
    static UdpMembershipChange userDeleted(qint64 userId);

    bool isNull() const { return m_kind == Kind::None; }
    Kind kind() const { return m_kind; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const QList<qint64> &memberUserIds() const { return m_memberUserIds; }

    bool operator==(const UdpMembershipChange &other) const = default;
    QString toString() const;

private:
    UdpMembershipChange(Kind kind, qint64 userId, qint64 roomId);

    Kind m_kind = Kind::None;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    QList<qint64> m_memberUserIds;
};
