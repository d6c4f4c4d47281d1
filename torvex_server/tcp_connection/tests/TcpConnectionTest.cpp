/*
 * Checks a connection object from the outside: binding and clearing its session id, handing
 * outgoing messages over, announcing its own end, and numbering its signals and slots. Most cases
 * build the object directly on the accepted end of a loopback socket pair and watch its signals
 * and log lines. The closing cases use a TLS server and client instead, because they judge what
 * arrives on the wire. Table-driven suites take their rows from constant arrays, where one row
 * holds both the input and the expected outcome.
 */
#include "TcpConnection.h"
#include "WaitUntil.h"

#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "RowName.h"
#include "TcpConnectionPool.h"
#include "TlsFrameClient.h"
#include "TransportTestMessages.h"
#include "TransportTestServer.h"
#include "impl/TcpSocketWorker.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using client_server_protocol::NetworkMessage;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

// A connection over a real loopback socket whose hand-over to the worker is watched instead of served.
struct WatchedConnection
{
    // The lambda below captures this, so the struct has to stay where it was built. After a move
    // or copy the connection would still write to the old address.
    explicit WatchedConnection(LoopbackSockets &sockets)
        : connection(std::make_unique<TcpConnection>(sockets.acceptOne(), nullptr))
    {
        // Detaches every receiver the connection set up for this signal. Otherwise the same raw
        // pointer would go to a second taker, while handedOver claims to be its sole owner.
        QObject::disconnect(connection.get(), &TcpConnection::sendToClientWithDeletionRequested, nullptr, nullptr);
        // Without a context object the lambda runs directly inside the emit, so a test can look at
        // handedOver as soon as the send call has returned.
        QObject::connect(connection.get(), &TcpConnection::sendToClientWithDeletionRequested,
                         [this](NetworkMessage *message) { handedOver.emplace_back(message); });
    }

    std::unique_ptr<TcpConnection> connection;
    // Owns the delivered messages in the order of the emits and frees them with the struct.
    std::vector<std::unique_ptr<NetworkMessage>> handedOver;
};

// One row is an optional first bind followed by the bind under test. expectedCritical steers two
// expectations at once: the log line, and whether userSessionIdSet fires.
struct SessionIdCase
{
    const char *name;
    const char *firstId;  // set before the step; null for none
    const char *secondId; // the id of the step
    const char *expectedCritical; // null when accepted
    const char *expectedId;
};

// The rows fix the order of the checks. An unbound connection has an empty id, so an empty
// argument equals the current value, yet the empty-id message is expected: emptiness is tested
// before equality. With session-a bound, session-a again gets the same-value message, and only a
// different id such as session-b gets the one about changing it.
const SessionIdCase kSessionIdCases[] = {
    {"FirstIdIsBound", nullptr, "session-a", nullptr, "session-a"},
    {"EmptyIdIsRefused", nullptr, "", "The userSessionId is empty.", ""},
    {"EmptyIdIsRefusedBeforeTheSameValue", "session-a", "", "The userSessionId is empty.", "session-a"},
    {"SameIdAgainIsRefused", "session-a", "session-a", "The userSessionId is already set to this value.", "session-a"},
    {"SecondIdIsRefused", "session-a", "session-b", "Attempt to change an already set m_userSessionId.",
     "session-a"},
};

class TcpConnectionSessionIdTest : public testing::TestWithParam<SessionIdCase>
{
};

} // namespace

TEST_P(TcpConnectionSessionIdTest, BindsOnceAndRefusesInItsOrder)
{
    const SessionIdCase &row = GetParam();
    LoopbackSockets sockets;
    TcpConnection connection(sockets.acceptOne(), nullptr);
    if (row.firstId)
        connection.setUserSessionId(row.firstId);
    // Spy and log capture start after the preparing bind, so neither counts what firstId caused.
    QSignalSpy setSpy(&connection, &TcpConnection::userSessionIdSet);
    LogCapture log;

    connection.setUserSessionId(row.secondId);

    EXPECT_EQ(connection.userSessionId(), QByteArray(row.expectedId));
    EXPECT_EQ(setSpy.count(), row.expectedCritical ? 0 : 1);
    // Comparing with a one-element list also fails when a second critical line appears.
    if (row.expectedCritical)
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.expectedCritical)});
    else
        EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpConnectionSessionIdTest, testing::ValuesIn(kSessionIdCases),
                         rowName<SessionIdCase>);

// Clearing an unbound connection emits nothing, and clearing a bound one emits once. The bind of
// session-b at the end proves that the old id is really gone, since a connection still bound to
// session-a would refuse it.
TEST(TcpConnectionTest, ClearingUnbindsOnceAndLetsAnotherIdBind)
{
    LoopbackSockets sockets;
    TcpConnection connection(sockets.acceptOne(), nullptr);
    QSignalSpy clearedSpy(&connection, &TcpConnection::userSessionIdCleared);
    LogCapture log;

    connection.clearUserSessionId();
    EXPECT_EQ(clearedSpy.count(), 0);

    connection.setUserSessionId("session-a");
    connection.clearUserSessionId();
    ASSERT_EQ(clearedSpy.count(), 1);
    EXPECT_EQ(clearedSpy.at(0).at(0).value<TcpConnection *>(), &connection);
    // The old id travels with the signal, as the connection itself no longer has it when the test
    // asks below.
    EXPECT_EQ(clearedSpy.at(0).at(1).toByteArray(), QByteArray("session-a"));
    EXPECT_TRUE(connection.userSessionId().isEmpty());

    connection.clearUserSessionId();
    EXPECT_EQ(clearedSpy.count(), 1);
    connection.setUserSessionId("session-b");
    EXPECT_EQ(connection.userSessionId(), QByteArray("session-b"));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

TEST(TcpConnectionTest, StartsAnonymousWithARandomIdAndThePeerAddress)
{
    LoopbackSockets sockets;
    // Has to precede both connections, or their creation lines would be missed.
    LogCapture log;
    TcpConnection first(sockets.acceptOne(), nullptr);
    TcpConnection second(sockets.acceptOne(), nullptr);

    EXPECT_EQ(first.id().size(), 16);
    EXPECT_NE(first.id(), second.id());
    // No handshake has been read yet, so the client's version is still at its starting value.
    EXPECT_EQ(first.clientProtocolVersion(), -1);
    EXPECT_TRUE(first.userSessionId().isEmpty());
    EXPECT_EQ(first.peerAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(log.texts(QtDebugMsg).count(QStringLiteral("TcpConnection created")), 2);
}

// The caller keeps its message, so each call must produce an object of its own. If both emits
// carried the same pointer, handedOver would delete it twice.
TEST(TcpConnectionTest, SendToClientHandsOverAnIndependentCopyEachTime)
{
    LoopbackSockets sockets;
    WatchedConnection watched(sockets);
    const UdpCryptKeyChangedEvent event(QByteArray("key"));

    watched.connection->sendToClient(event);
    watched.connection->sendToClient(event);

    ASSERT_EQ(watched.handedOver.size(), 2u);
    EXPECT_NE(watched.handedOver[0].get(), &event);
    EXPECT_NE(watched.handedOver[0].get(), watched.handedOver[1].get());
    // The objects must differ but their content must not, so the serialised bytes are compared.
    for (const auto &copy : watched.handedOver)
        EXPECT_EQ(copy->toByteArray(false), event.toByteArray(false));
}

TEST(TcpConnectionTest, SendToClientWithDeletionHandsOverThatMessage)
{
    LoopbackSockets sockets;
    WatchedConnection watched(sockets);
    // Not deleted here: ownership goes with the call, and the unique_ptr in handedOver frees the
    // message.
    auto *const event = new UdpCryptKeyChangedEvent(QByteArray("key"));

    watched.connection->sendToClientWithDeletion(event);

    ASSERT_EQ(watched.handedOver.size(), 1u);
    EXPECT_EQ(watched.handedOver[0].get(), event);
}

TEST(TcpConnectionTest, DestructionAnnouncesItselfFirst)
{
    LoopbackSockets sockets;
    auto connection = std::make_unique<TcpConnection>(sockets.acceptOne(), nullptr);
    // Kept for comparison only. After the reset it points to a destroyed object and must not be
    // dereferenced.
    TcpConnection *const raw = connection.get();
    QList<TcpConnection *> announced;
    QObject::connect(raw, &TcpConnection::isAboutToBeDestroyed, [&](TcpConnection *c) { announced.append(c); });
    LogCapture log;

    // The destructor emits and logs within this call, so the next two checks need no waiting. Only
    // the closing of the socket does.
    connection.reset();

    EXPECT_EQ(announced, QList<TcpConnection *>{raw});
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("TcpConnection destroyed")));
    // The worker closes the socket on its thread.
    EXPECT_TRUE(waitUntil([&] { return sockets.client(0)->state() == QAbstractSocket::UnconnectedState; },
                                30000));
}

namespace {

struct MethodCase
{
    const char *className;
    const QMetaObject *meta;
    int index;
    const char *name;
    QMetaMethod::MethodType type;
};

// The index counts from the first method the class declares itself. moc numbers signals before
// slots, each group in order of declaration, so inserting or moving a declaration shifts the rows
// behind it and fails here.
const MethodCase kMethodCases[] = {
    {"TcpConnection", &TcpConnection::staticMetaObject, 0, "sendToClientWithDeletionRequested", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 1, "userSessionIdSet", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 2, "networkMessage", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 3, "disconnectedFromHost", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 4, "isAboutToBeDestroyed", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 5, "userSessionIdCleared", QMetaMethod::Signal},
    {"TcpConnection", &TcpConnection::staticMetaObject, 6, "sendToClient", QMetaMethod::Slot},
    {"TcpConnection", &TcpConnection::staticMetaObject, 7, "sendToClientWithDeletion", QMetaMethod::Slot},
    {"TcpConnection", &TcpConnection::staticMetaObject, 8, "onNetworkMessageCreated", QMetaMethod::Slot},
    {"TcpConnection", &TcpConnection::staticMetaObject, 9, "onDisconnectedFromHost", QMetaMethod::Slot},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 0, "connectionCreated", QMetaMethod::Signal},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 1, "userSessionIdSet", QMetaMethod::Signal},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 2, "connectionIsAboutToBeDestroyed",
     QMetaMethod::Signal},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 3, "connectionDestroyed", QMetaMethod::Signal},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 4, "networkMessage", QMetaMethod::Signal},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 5, "onUserSessionIdSet", QMetaMethod::Slot},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 6, "onUserSessionIdCleared", QMetaMethod::Slot},
    {"TcpConnectionPool", &TcpConnectionPool::staticMetaObject, 7, "onConnectionIsAboutToBeDestroyed",
     QMetaMethod::Slot},
};

class TcpConnectionMethodTableTest : public testing::TestWithParam<MethodCase>
{
};

} // namespace

TEST_P(TcpConnectionMethodTableTest, DeclaresSignalsAndSlotsInTheirOrder)
{
    const MethodCase &row = GetParam();
    // methodOffset() skips what is inherited from QObject, such as destroyed(), so index 0 is the
    // class's own first signal.
    const QMetaMethod method = row.meta->method(row.meta->methodOffset() + row.index);
    EXPECT_EQ(method.name(), QByteArray(row.name));
    EXPECT_EQ(method.methodType(), row.type);
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpConnectionMethodTableTest, testing::ValuesIn(kMethodCases),
                         [](const testing::TestParamInfo<MethodCase> &info) {
                             // Gives names such as TcpConnectionPool_4. The method name alone
                             // would not be unique, because userSessionIdSet and networkMessage
                             // occur in both classes.
                             return std::string(info.param.className) + "_" + std::to_string(info.param.index);
                         });

TEST(TcpConnectionTest, ASocketClosedBeforeItsWorkerStartsIsReportedAtOnce)
{
    // The peer left while the socket was on its way to the worker: nothing will emit disconnected again.
    TcpConnection connection(new QTcpSocket, nullptr);
    QSignalSpy disconnected(&connection, &TcpConnection::disconnectedFromHost);

    // wait() succeeds only for an emission that comes while it runs, so the report has to arrive
    // through the event loop and not from within the constructor.
    EXPECT_TRUE(disconnected.wait(30000));
    EXPECT_EQ(disconnected.count(), 1);
}

namespace {

struct ClosingCase
{
    const char *name;
    // Also selects the message: above 1 the events carry 1 MiB each, otherwise the small key event
    // is used.
    int eventCount;
};

// None unsent, a little the kernel takes at once, and more than the loopback buffers hold for a client that
// is not reading yet.
const ClosingCase kClosingCases[] = {
    {"NothingUnsent", 0},
    {"OneSmallEvent", 1},
    {"EightMebibytesUnread", 8},
};

class TcpConnectionClosingTest : public testing::TestWithParam<ClosingCase>
{
};

} // namespace

// A connection deleted right after its last messages (a session that ends): the client still receives each of
// them, and only then the end of the stream.
TEST_P(TcpConnectionClosingTest, DeletionSendsWhatItWasHandedBeforeTheSocketCloses)
{
    const ClosingCase &row = GetParam();
    TransportTestServer server;
    // A paused client with a receive buffer of 64 KiB makes the server's data back up, so the
    // large case still has unsent bytes when the connection is deleted.
    TlsFrameClient client(server.port(), {.paused = true, .receiveBufferBytes = 64 * 1024});
    ASSERT_TRUE(client.waitForReady());
    TcpConnection *const connection = server.takeConnection();
    ASSERT_TRUE(connection);
    const QByteArray eventBytes =
        row.eventCount > 1 ? transport_test_messages::incompressibleEvent(1024 * 1024) : QByteArray();
    const std::unique_ptr<NetworkMessage> event(
        eventBytes.isEmpty() ? new UdpCryptKeyChangedEvent(QByteArray("last"))
                             : NetworkMessage::createFromByteArray(eventBytes));
    ASSERT_TRUE(event);
    for (int i = 0; i < row.eventCount; ++i)
        connection->sendToClient(*event);

    // Deleting comes before reading on purpose. With eight events of 1 MiB, most of the data can
    // only leave after the connection object is gone, so the sending must outlive it.
    delete connection;
    client.startReading();
    // This is the payload without the frame header, which is also what nextFrameSize() reports.
    const qint64 frameSize = event->toByteArray(false).size();
    for (int i = 0; i < row.eventCount; ++i)
        ASSERT_EQ(client.nextFrameSize(), frameSize) << "frame " << i;
    // With no events, the end of the stream is all the client gets to see.
    EXPECT_TRUE(client.waitForClosed());
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpConnectionClosingTest, testing::ValuesIn(kClosingCases),
                         rowName<ClosingCase>);
