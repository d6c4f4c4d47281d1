/*
 * Drives the relay with one datagram and checks what it sends on. The constructor puts a talker
 * and a listener into the pool; receive wraps the input with datagramFor, passes it to the relay
 * and then goes through the datagrams collected in m_written. One that does not decrypt to a list
 * under the listener's key, or whose first item is not the listener's session id, aborts the run.
 */
#include "UdpRelayFuzzRun.h"

#include "AesCrypt.h"
#include "core/UserSessionIdHash.h"
#include "impl/UdpConnection.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "serialization/ArgList.h"
#include "sets/UserToRoomRelationSet.h"

#include <QNetworkDatagram>

#include <cstdlib>

using client_server_protocol::TransmitAudioFrameCommand;
using udp_datagram_processor_impl::UdpConnection;

namespace {

// Ids and keys differ between the two sessions, so a datagram relayed under the talker's key or id
// does not pass the check in receive.
const QByteArray kTalkerSessionId(32, 't');
const QByteArray kListenerSessionId(32, 'l');
const QByteArray kTalkerKey(32, 'k');
const QByteArray kListenerKey(32, 'K');

QByteArray byteArrayList(const QList<QByteArray> &items)
{
    ArgList list;
    for (const QByteArray &item : items)
        list.addByteArray(item);
    return list.toByteArray();
}

UdpConnection *addSession(udp_datagram_processor_impl::UdpConnectionPool *pool, qint64 userId,
                          const QByteArray &sessionId, const QByteArray &key, const QList<qint64> &listenRoomIds,
                          const QList<qint64> &talkRoomIds)
{
    pool->createUdpConnection(userId, sessionId, client_server_protocol::calcUserSessionIdHash(sessionId));
    UdpConnection *const connection = pool->udpConnectionByUserSessionId(sessionId);
    connection->m_udpCryptKey = key;
    connection->m_userIntercomSummary = UserIntercomSummary(userId, listenRoomIds, talkRoomIds, {}, {});
    return connection;
}

} // namespace

// The write callback keeps each payload instead of sending it, so receive can inspect it
// afterwards. m_pool is declared before m_dispatcher and m_relay, whose constructors take its
// address.
UdpRelayFuzzRun::UdpRelayFuzzRun()
    : m_dispatcher(&m_pool)
    , m_relay(&m_pool, &m_dispatcher, [this](const QNetworkDatagram &datagram) { m_written.append(datagram.data()); })
{
    UserToRoomRelationSet relations;
    // Both users belong to room 10, matching the talk list of user 1 and the listen list of user 2
    // below.
    relations.insert(UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    relations.insert(UserToRoomRelation(2, 10, UserToRoomRelationProperties()));
    m_dispatcher.setUserToRoomRelations(relations);
    addSession(&m_pool, 1, kTalkerSessionId, kTalkerKey, {}, {10});
    UdpConnection *const listener = addSession(&m_pool, 2, kListenerSessionId, kListenerKey, {10}, {});
    listener->m_senderAddress = QHostAddress(QHostAddress::LocalHost);
    listener->m_senderPort = 40001;
}

QByteArray UdpRelayFuzzRun::datagramFor(const QByteArray &input) const
{
    if (input.isEmpty())
        return input;
    // The low two bits alone decide, so 0x07 selects stage 3 just as 0x03 does.
    const int stage = input.at(0) & 3;
    QByteArray rest = input.sliced(1);
    if (stage == 0)
        return rest;
    if (stage == 3) {
        ArgList args;
        args.addByteArray(rest);
        rest = TransmitAudioFrameCommand::fromArgs(args).toByteArray(false);
    }
    const QByteArray inner = stage == 1 ? rest : byteArrayList({kTalkerSessionId, rest});
    AesCrypt crypt;
    return byteArrayList({client_server_protocol::calcUserSessionIdHash(kTalkerSessionId),
                          crypt.encrypt(inner, kTalkerKey)});
}

void UdpRelayFuzzRun::receive(const QByteArray &input)
{
    QNetworkDatagram datagram(datagramFor(input));
    datagram.setSender(QHostAddress(QHostAddress::LocalHost), 40000);
    datagram.setDestination(QHostAddress(QHostAddress::LocalHost), 40002);
    m_relay.processDatagram(datagram);
    AesCrypt crypt;
    // m_written is kept between calls, so a second receive on the same object would check the
    // earlier datagrams again.
    for (const QByteArray &written : std::as_const(m_written)) {
        ArgList relayed;
        QByteArray sessionId;
        if (!ArgList::fromByteArray(crypt.decrypt(written, kListenerKey), &relayed) || !relayed.getByteArray(0, &sessionId)
            || sessionId != kListenerSessionId)
            std::abort();
    }
}
