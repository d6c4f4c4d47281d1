#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class UdpMembershipChange;
class UserToRoomRelationSet;

namespace udp_datagram_processor_impl {

struct UdpConnection;
class UdpConnectionPool;

// Decides which connections receive a sender's audio frame: the listeners of the rooms the sender talks to.
class UdpDatagramDispatcher : public QObject
{
public:
    UdpDatagramDispatcher(UdpConnectionPool *udpConnectionPool, QObject *parent = nullptr);

    // Replaces the room memberships whole.
    void setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations);
    // Changes the memberships as the change says, leaving them as a whole replacement from the relations
    // stored after it would; a change that is already in place changes nothing.
    void applyMembershipChange(const UdpMembershipChange &change);
    // Each room that has members to their user ids, ascending.
    const QHash<qint64, QList<qint64>> &userIdsByRoomId() const { return m_userIdsByRoomId; }

    // The connections listening to any room that the sender talks to, each once, in the order the rooms, their
    // members and the members' connections are found; the sender itself only with voice echo on.
    QList<UdpConnection *> audioFrameReceivers(const UdpConnection *sender) const;
    // The same into *receivers, whose storage is reused: the relay asks once per frame.
    void audioFrameReceivers(const UdpConnection *sender, QList<UdpConnection *> *receivers) const;

private:
    void addMember(qint64 roomId, qint64 userId);
    void removeMember(qint64 roomId, qint64 userId);
    void setMembers(qint64 roomId, QList<qint64> userIds);
    void removeUserFromEveryRoom(qint64 userId);

    UdpConnectionPool *m_udpConnectionPool;
    QHash<qint64, QList<qint64>> m_userIdsByRoomId;
    // Numbers the searches for receivers; a candidate carries the number of the latest search that met it.
    mutable quint64 m_candidateSearch = 0;
};

} // namespace udp_datagram_processor_impl
