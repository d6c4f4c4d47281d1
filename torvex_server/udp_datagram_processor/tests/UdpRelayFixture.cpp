/*
 * Drives a live UDP processor from the test thread. Set-up calls are handed to the processor's
 * thread, and a blocking call queued behind them shows that they have run. Processor state is read
 * through that same blocking call, so the test thread does not touch it while the UDP thread is
 * working.
 */
#include "UdpRelayFixture.h"

#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"
#include "sets/UserToRoomRelationSet.h"

#include <QMetaObject>

using namespace udp_datagram_processor_impl;

// Port 0 lets the system pick a free port, which the UDP side then reuses, as TCP and UDP port
// numbers are separate. The listener is declared before the port member, so it exists when
// serverPort() is read.
UdpRelayFixture::UdpRelayFixture()
    : listener(std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0), QSslCertificate(), QSslKey()))
    , processor(std::make_unique<UdpDatagramProcessor>())
    , port(listener->serverPort())
{
    processor->restartUdpListener(port);
    waitForQueuedOperations();
}

void UdpRelayFixture::runOnUdpThread(const std::function<void(UdpDatagramProcessorImpl *)> &work)
{
    UdpDatagramProcessorImpl *const impl = processor->thread()->impl();
    // Blocking until the lambda returns is what lets it capture by reference. Calling this from
    // the UDP thread itself would deadlock.
    QMetaObject::invokeMethod(impl, [&] { work(impl); }, Qt::BlockingQueuedConnection);
}

void UdpRelayFixture::waitForQueuedOperations()
{
    runOnUdpThread([](UdpDatagramProcessorImpl *) {});
}

UdpTestSession UdpRelayFixture::addSession(qint64 userId, const QList<qint64> &listenRoomIds,
                                           const QList<qint64> &talkRoomIds, bool isVoiceEchoEnabled)
{
    const UdpTestSession session = UdpTestSession::create(userId);
    UdpDatagramProcessorThread *const thread = processor->thread();
    // Creation goes first because the calls after it find the connection by its session id.
    // Nothing here waits for them to run; the caller does that.
    thread->createUdpConnection(userId, session.userSessionId, session.userSessionIdHash);
    thread->setUdpCryptKey(session.userSessionId, session.udpCryptKey);
    thread->setUserIntercomSummary(session.userSessionId, intercomSummary(userId, listenRoomIds, talkRoomIds));
    thread->setVoiceEchoEnabled(session.userSessionId, isVoiceEchoEnabled);
    return session;
}

void UdpRelayFixture::setRelations(const QList<std::pair<qint64, qint64>> &userAndRoomIds)
{
    UserToRoomRelationSet relations;
    for (const auto &[userId, roomId] : userAndRoomIds)
        relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    processor->setUserToRoomRelations(relations);
}

UdpRelayFixture::TalkerAndListener UdpRelayFixture::addTalkerAndListener(const QString &listenerHost)
{
    setRelations({{1, 10}, {2, 10}});
    // Braced initialization runs left to right, so the talker's session is created before the
    // listener's.
    TalkerAndListener sessions{addSession(1, {}, {10}), addSession(2, {10}, {})};
    // Datagrams reach the processor through a socket, not this queue, so the sessions and keys
    // must be in place before the peer sends.
    waitForQueuedOperations();
    peer.open(QStringLiteral("talker"), QStringLiteral("127.0.0.1"));
    peer.open(QStringLiteral("listener"), listenerHost);
    peer.send(QStringLiteral("listener"), listenerHost, port, sessions.listener, std::nullopt);
    return sessions;
}

RelayedAudioFrame UdpRelayFixture::expectedFrame(const UdpTestSession &sender, const UdpTestSession &receiver,
                                                 const QByteArray &frame)
{
    // Stays 0 if the sender has no connection.
    qint32 audioChannelId = 0;
    runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
        if (const UdpConnection *connection = impl->udpConnectionPool()->udpConnectionByUserSessionId(
                sender.userSessionId))
            audioChannelId = connection->m_audioChannelId;
    });
    // The session id is the receiver's, while the user id and channel id are the sender's.
    return RelayedAudioFrame{receiver.userSessionId, sender.userId, audioChannelId, frame};
}
