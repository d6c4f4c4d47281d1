/*
 * Sends real UDP datagrams through a running processor and checks what arrives at test sockets, so
 * sockets, threads and relay are exercised together. Tests post session changes to the UDP thread,
 * wait until that queue has drained, send through a named peer socket and receive at another.
 * Connection fields are read on the UDP thread through runOnUdpThread, since that thread changes
 * them while datagrams arrive. A log capture opened after the setup demands silence where nothing
 * may be reported.
 */
#include "UdpRelayFixture.h"

#include "LogCapture.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace udp_datagram_processor_impl;

namespace {

class UdpDatagramProcessorTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(relay.peer.startError(), QString()); }

    // Returns null once the session has no connection. The pool is in use on the UDP thread, so
    // call this from inside runOnUdpThread.
    UdpConnection *connectionIn(UdpDatagramProcessorImpl *impl, const UdpTestSession &session)
    {
        return impl->udpConnectionPool()->udpConnectionByUserSessionId(session.userSessionId);
    }

    UdpRelayFixture relay;
};

// One listener's route. The server address it sends to must come back as the sender of the relayed
// frame.
struct ListenerPlace
{
    QString socketName;
    QString clientHost;
    QString serverHost;
};

TEST_F(UdpDatagramProcessorTest, RelaysFromTheServerAddressThatEachListenerSentTo)
{
    const QList<ListenerPlace> places{{"v4 to .1", "127.0.0.1", "127.0.0.1"},
                                      {"v4 to .2", "127.0.0.1", "127.0.0.2"},
                                      {"v4 from .2", "127.0.0.2", "127.0.0.1"},
                                      {"v6", "::1", "::1"}};
    relay.setRelations({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}});
    const UdpTestSession talker = relay.addSession(1, {}, {10});
    QList<UdpTestSession> listeners;
    for (int index = 0; index < places.size(); ++index)
        listeners.append(relay.addSession(2 + index, {10}, {}));
    // The sessions must exist on the UDP thread before the first datagram arrives, or it would
    // find no connection to match.
    relay.waitForQueuedOperations();
    LogCapture log;

    relay.peer.open("talker", "127.0.0.1");
    for (int index = 0; index < places.size(); ++index) {
        const ListenerPlace &place = places.at(index);
        relay.peer.open(place.socketName, place.clientHost);
        // Without a message the datagram only registers the listener's address. This has to
        // precede the talker's frame, as a receiver with no known address is skipped.
        relay.peer.send(place.socketName, place.serverHost, relay.port, listeners.at(index), std::nullopt);
    }
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talker, "hello");

    for (int index = 0; index < places.size(); ++index) {
        const ListenerPlace &place = places.at(index);
        const UdpTestPeer::Received received = relay.peer.receive(place.socketName, listeners.at(index).udpCryptKey);
        ASSERT_FALSE(received.timedOut) << qPrintable(place.socketName);
        EXPECT_EQ(received.fromHost, place.serverHost) << qPrintable(place.socketName);
        EXPECT_EQ(received.fromPort, relay.port) << qPrintable(place.socketName);
        ASSERT_TRUE(received.frame) << qPrintable(place.socketName);
        EXPECT_EQ(*received.frame, relay.expectedFrame(talker, listeners.at(index), "hello"))
            << qPrintable(place.socketName) << ": " << qPrintable(received.frame->toString());
    }
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorTest, ForgedAndReplayedDatagramsNeitherRelayNorMoveTheSession)
{
    const auto [talker, listener] = relay.addTalkerAndListener("127.0.0.1");
    relay.peer.open("attacker", "127.0.0.2");
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talker, "first");
    ASSERT_EQ(relay.peer.receive("listener", listener.udpCryptKey).frame,
              relay.expectedFrame(talker, listener, "first"));
    LogCapture log;

    // A copy of the listener with a fresh key keeps the id and its hash, so the server finds the
    // connection and has to reject the datagram on its encryption.
    UdpTestSession forged = listener;
    forged.udpCryptKey = AesCrypt::generateKey();
    relay.peer.send("attacker", "127.0.0.1", relay.port, forged, std::nullopt);
    relay.peer.replay("attacker", "listener", "127.0.0.1", relay.port);
    relay.peer.replay("attacker", "talker", "127.0.0.1", relay.port);
    relay.peer.replay("talker", "talker", "127.0.0.1", relay.port);
    relay.peer.raw("attacker", "127.0.0.1", relay.port, QByteArray(64, '\x18'));
    relay.peer.raw("attacker", "127.0.0.1", relay.port, talker.audioFrameDatagram(QByteArray(9000, 'x')));
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talker, "second");

    // The valid frame was sent last, so if it is the next thing the listener reads, nothing before
    // it was relayed.
    const UdpTestPeer::Received next = relay.peer.receive("listener", listener.udpCryptKey);
    EXPECT_EQ(next.frame, relay.expectedFrame(talker, listener, "second")) << "the replayed first frame came back";
    relay.waitForQueuedOperations();
    // Structured bindings are named explicitly: clang 14 cannot capture them implicitly.
    relay.runOnUdpThread([&, &talker = talker, &listener = listener](UdpDatagramProcessorImpl *impl) {
        // The socket serves both protocols, so IPv4 senders appear in their IPv6-mapped form.
        const QHostAddress original(QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(connectionIn(impl, talker)->m_senderAddress.isEqual(original, QHostAddress::TolerantConversion))
            << qPrintable(connectionIn(impl, talker)->m_senderAddress.toString());
        EXPECT_TRUE(connectionIn(impl, listener)->m_senderAddress.isEqual(original, QHostAddress::TolerantConversion))
            << qPrintable(connectionIn(impl, listener)->m_senderAddress.toString());
    });
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorTest, ANewKeyIsUsedFromThenOnAndTheOldOneDropped)
{
    auto [talker, listener] = relay.addTalkerAndListener("::1");

    const UdpTestSession stale = talker;
    talker.udpCryptKey = AesCrypt::generateKey();
    relay.processor->thread()->setUdpCryptKey(talker.userSessionId, talker.udpCryptKey);
    relay.waitForQueuedOperations();
    // The datagram under the old key goes first: if the server still took it, the listener would
    // read "old key" before "new key" and the check would fail.
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, stale, "old key");
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talker, "new key");

    EXPECT_EQ(relay.peer.receive("listener", listener.udpCryptKey).frame,
              relay.expectedFrame(talker, listener, "new key"));
}

TEST_F(UdpDatagramProcessorTest, ConnectionsAndAddressesSurviveARestartOnTheListenerPort)
{
    const auto [talker, listener] = relay.addTalkerAndListener("127.0.0.1");
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talker, "before");
    ASSERT_EQ(relay.peer.receive("listener", listener.udpCryptKey).frame,
              relay.expectedFrame(talker, listener, "before"));

    // As the server does when its certificate changes: a new listener on the bound port, then UDP on it again.
    const quint16 boundPort = relay.listener->serverPort();
    // The old listener has to go before the new one is built. Assigning straight over it would
    // construct the new one while the old still holds the port.
    relay.listener.reset();
    relay.listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), boundPort),
                                                   QSslCertificate(), QSslKey());
    relay.processor->restartUdpListener(relay.listener->serverPort());
    relay.waitForQueuedOperations();
    // Neither session registers again after the restart, so the frame reaches the listener only if
    // its key, rooms and address were kept.
    relay.peer.sendAudioFrame("talker", "127.0.0.1", boundPort, talker, "after");

    const UdpTestPeer::Received received = relay.peer.receive("listener", listener.udpCryptKey);
    EXPECT_EQ(received.fromPort, boundPort);
    EXPECT_EQ(received.frame, relay.expectedFrame(talker, listener, "after"));
}

TEST_F(UdpDatagramProcessorTest, OperationsRunInPostingOrder)
{
    const UdpTestSession created = UdpTestSession::create(1);
    const UdpTestSession twice = UdpTestSession::create(2);
    UdpDatagramProcessorThread *const thread = relay.processor->thread();
    LogCapture log;

    thread->createUdpConnection(created.userId, created.userSessionId, created.userSessionIdHash);
    thread->deleteUdpConnectionByUserSessionId(created.userSessionId);
    // Finds no connection, as the deletion was posted just before. It must neither bring the
    // session back nor write a log line.
    thread->setVoiceEchoEnabled(created.userSessionId, true);
    thread->createUdpConnection(twice.userId, twice.userSessionId, twice.userSessionIdHash);
    thread->setVoiceEchoEnabled(twice.userSessionId, true);
    thread->setUdpCryptKey(twice.userSessionId, twice.udpCryptKey);
    // Rooms go in as {3, 1} and are expected as {1, 3}, so the order in which they are passed must
    // not matter.
    thread->setUserIntercomSummary(twice.userSessionId, intercomSummary(2, {3, 1}, {2}));
    relay.waitForQueuedOperations();

    relay.runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
        EXPECT_EQ(connectionIn(impl, created), nullptr);
        EXPECT_EQ(impl->udpConnectionPool()->udpConnectionByUserSessionIdHash(created.userSessionIdHash), nullptr);
        const UdpConnection *const connection = connectionIn(impl, twice);
        ASSERT_NE(connection, nullptr);
        EXPECT_TRUE(connection->m_isVoiceEchoEnabled);
        EXPECT_EQ(connection->m_udpCryptKey, twice.udpCryptKey);
        EXPECT_EQ(connection->m_userIntercomSummary, intercomSummary(2, {1, 3}, {2}));
    });
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorTest, TheImplementationLivesOnTheNamedUdpThread)
{
    EXPECT_EQ(relay.processor->thread()->objectName(),
              QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread"));
    relay.runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
        EXPECT_EQ(QThread::currentThread(), relay.processor->thread());
        EXPECT_EQ(impl->thread(), relay.processor->thread());
    });
}

TEST_F(UdpDatagramProcessorTest, ShutdownWithAnOpenSocketWarnsOfNothing)
{
    LogCapture log;
    // Destroyed by hand while the capture is active, so a message from closing the socket or
    // stopping the thread would be counted.
    relay.processor.reset();
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

// TCP and UDP ports are separate, so the listener can hold a TCP port while the peer occupies the
// UDP port of the same number. Binding UDP there then fails, which must log a critical line and
// end the event loop with status 1.
TEST(UdpDatagramProcessorBindTest, APortHeldByAnotherProgramEndsTheApplicationWithStatusOne)
{
    UdpTestPeer peer;
    ASSERT_EQ(peer.startError(), QString());
    const TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), QSslCertificate(), QSslKey());
    const quint16 port = listener.serverPort();
    peer.hold(port);
    UdpDatagramProcessor processor;
    LogCapture log;

    processor.restartUdpListener(port);
    // Only a safety net, should the exit never come.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    // 99 differs from the expected 1, so a missing exit fails the test after 20 seconds and does
    // not hang it.
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safetyNet.start(20'000);
    EXPECT_EQ(QCoreApplication::exec(), 1);

    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Failed to bind UDP socket to port: %1").arg(port)))
        << qPrintable(log.texts().join('\n'));
}

} // namespace
