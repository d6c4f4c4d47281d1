/*
 * Keeps a table from room to member ids and uses it to pick the receivers of a sender's audio. The
 * table is replaced whole or edited by single changes; audioFrameReceivers then walks the sender's
 * talk rooms, their members and those users' connections in the pool. Member lists have to stay
 * ascending, as edits find their place by binary search. The table, the search number and the
 * marks on connections have no lock, so edits and searches must run on one thread.
 */
#include "impl/UdpDatagramDispatcher.h"

#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "UdpMembershipChange.h"
#include "sets/UserToRoomRelationSet.h"

#include <algorithm>

namespace udp_datagram_processor_impl {

namespace {

// Both lists ascending, as IntercomPeers keeps them.
bool dispatcherSharesAnyRoom(const QList<qint64> &left, const QList<qint64> &right)
{
    // Merge walk that drops the smaller head: for [2, 5, 9] and [3, 5] it drops 2, then 3, then
    // meets 5 on both sides. An empty list gives false.
    auto l = left.cbegin();
    auto r = right.cbegin();
    while (l != left.cend() && r != right.cend()) {
        if (*l == *r)
            return true;
        if (*l < *r)
            ++l;
        else
            ++r;
    }
    return false;
}

void removeSorted(QList<qint64> &ascending, qint64 value)
{
    // lower_bound gives the first element not below the value; without the equality test an absent
    // value would take its neighbour out.
    const auto place = std::lower_bound(ascending.begin(), ascending.end(), value);
    if (place != ascending.end() && *place == value)
        ascending.erase(place);
}

} // namespace

UdpDatagramDispatcher::UdpDatagramDispatcher(UdpConnectionPool *udpConnectionPool, QObject *parent)
    : QObject(parent)
    , m_udpConnectionPool(udpConnectionPool)
{
}

void UdpDatagramDispatcher::setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations)
{
    // Built aside and swapped in when complete. Nothing is sorted here, so the set must yield each
    // room's users in ascending order for the binary searches to work.
    QHash<qint64, QList<qint64>> userIdsByRoomId;
    for (const UserToRoomRelation &relation : userToRoomRelations)
        userIdsByRoomId[relation.roomId()].append(relation.userId());
    m_userIdsByRoomId.swap(userIdsByRoomId);
}

void UdpDatagramDispatcher::applyMembershipChange(const UdpMembershipChange &change)
{
    switch (change.kind()) {
    case UdpMembershipChange::Kind::RelationCreated:
        addMember(change.roomId(), change.userId());
        break;
    case UdpMembershipChange::Kind::RelationDeleted:
        removeMember(change.roomId(), change.userId());
        break;
    case UdpMembershipChange::Kind::RoomMembersSet:
        setMembers(change.roomId(), change.memberUserIds());
        break;
    case UdpMembershipChange::Kind::RoomDeleted:
        m_userIdsByRoomId.remove(change.roomId());
        break;
    case UdpMembershipChange::Kind::UserDeleted:
        removeUserFromEveryRoom(change.userId());
        break;
    case UdpMembershipChange::Kind::None:
    case UdpMembershipChange::Kind::RoomCreated:
        // A created room reaches the sets as its members, once the glue has read them.
        break;
    }
}

void UdpDatagramDispatcher::addMember(qint64 roomId, qint64 userId)
{
    // operator[] makes an empty list for a new room, and the insert below fills it, so no room
    // without members stays behind.
    QList<qint64> &members = m_userIdsByRoomId[roomId];
    const auto place = std::lower_bound(members.begin(), members.end(), userId);
    if (place == members.end() || *place != userId)
        members.insert(place, userId);
}

void UdpDatagramDispatcher::removeMember(qint64 roomId, qint64 userId)
{
    const auto room = m_userIdsByRoomId.find(roomId);
    if (room == m_userIdsByRoomId.end())
        return;
    removeSorted(*room, userId);
    // A room without members is no key, as in a whole replacement.
    if (room->isEmpty())
        m_userIdsByRoomId.erase(room);
}

void UdpDatagramDispatcher::setMembers(qint64 roomId, QList<qint64> userIds)
{
    if (userIds.isEmpty()) {
        m_userIdsByRoomId.remove(roomId);
        return;
    }
    // unique drops only adjacent repeats, so the sort comes first: [9, 4, 9] becomes [4, 9, 9],
    // then [4, 9].
    std::sort(userIds.begin(), userIds.end());
    userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
    m_userIdsByRoomId.insert(roomId, userIds);
}

void UdpDatagramDispatcher::removeUserFromEveryRoom(qint64 userId)
{
    for (auto room = m_userIdsByRoomId.begin(); room != m_userIdsByRoomId.end();) {
        removeSorted(*room, userId);
        // erase returns the next room; the erased iterator itself could no longer be advanced.
        room = room->isEmpty() ? m_userIdsByRoomId.erase(room) : std::next(room);
    }
}

QList<UdpConnection *> UdpDatagramDispatcher::audioFrameReceivers(const UdpConnection *sender) const
{
    QList<UdpConnection *> receivers;
    audioFrameReceivers(sender, &receivers);
    return receivers;
}

void UdpDatagramDispatcher::audioFrameReceivers(const UdpConnection *sender, QList<UdpConnection *> *receivers) const
{
    receivers->clear();
    const QList<qint64> &talkRoomIds = sender->m_userIntercomSummary.peersToStreamAudioTo().roomIds();
    // Candidates met before in this search are skipped by their mark: order kept, no set to fill per frame.
    const quint64 search = ++m_candidateSearch;
    for (const qint64 roomId : talkRoomIds) {
        const auto members = m_userIdsByRoomId.constFind(roomId);
        if (members == m_userIdsByRoomId.cend())
            continue;
        for (const qint64 userId : *members) {
            m_udpConnectionPool->forEachUdpConnectionOfUser(userId, [&](UdpConnection *candidate) {
                if (candidate->m_candidateSearch == search)
                    return;
                // Marked before the tests, as a second meeting would give the same outcome: the
                // match below is against all talk rooms, not just the current one. User 7 in rooms
                // 3 and 5 is thus judged once, in room 3 if that comes first.
                candidate->m_candidateSearch = search;
                if (candidate == sender && !sender->m_isVoiceEchoEnabled)
                    return;
                if (dispatcherSharesAnyRoom(candidate->m_userIntercomSummary.peersToReceiveAudioFrom().roomIds(),
                                            talkRoomIds))
                    receivers->append(candidate);
            });
        }
    }
}

} // namespace udp_datagram_processor_impl
