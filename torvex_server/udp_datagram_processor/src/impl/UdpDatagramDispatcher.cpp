#include "impl/UdpDatagramDispatcher.h"

#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "sets/UserToRoomRelationSet.h"

namespace udp_datagram_processor_impl {

namespace {

// Both lists ascending, as IntercomPeers keeps them.
bool dispatcherSharesAnyRoom(const QList<qint64> &left, const QList<qint64> &right)
{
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

} // namespace

UdpDatagramDispatcher::UdpDatagramDispatcher(UdpConnectionPool *udpConnectionPool, QObject *parent)
    : QObject(parent)
    , m_udpConnectionPool(udpConnectionPool)
{
}

void UdpDatagramDispatcher::setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations)
{
    QHash<qint64, QList<qint64>> userIdsByRoomId;
    for (const UserToRoomRelation &relation : userToRoomRelations)
        userIdsByRoomId[relation.roomId()].append(relation.userId());
    m_userIdsByRoomId.swap(userIdsByRoomId);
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
