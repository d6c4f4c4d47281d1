/*
 * Runs a UserSessionInfoWatcher against a real TLS server and checks what a user's connected
 * devices are told as sessions appear, gain or lose a connection and end. A test creates a session
 * through the pool, connects a client and binds the server's side of it with setUserSessionId. The
 * resulting events arrive as frames, which nextEventOf decodes into one short text with the
 * session's name in place of its hash. Frames are read one at a time, so an expected event has to
 * be consumed before the next can be looked at.
 */
#include "ServerTestClock.h"
#include "SessionTestEngine.h"
#include "TcpConnection.h"
#include "TlsFrameClient.h"
#include "TransportTestMessages.h"
#include "TransportTestServer.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "messages/entity_events/UserSessionCreatedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "messages/entity_events/UserSessionInfoUpdatedEvent.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionInfoWatcher.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace client_server_protocol;

namespace {

// A readable text of the next frame a client receives: the event type, the session it names and its address.
QString nextEventOf(TlsFrameClient &client, const QHash<QByteArray, QString> &sessionNames)
{
    const std::optional<QByteArray> bytes = client.nextFrame();
    if (!bytes)
        return QStringLiteral("nothing");
    // The factory hands over a raw pointer; the unique_ptr frees it on each return path.
    std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
    if (!message)
        return QStringLiteral("unreadable");
    const auto infoText = [&](const UserSessionInfo &info) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(sessionNames.value(info.userSessionIdHash(), QStringLiteral("?")))
            .arg(info.clientIpV4Address(), 0, 16)
            .arg(info.clientType().name())
            .arg(info.userSessionCreatedUtcInMillis() - ServerTestClock::UtcStart);
    };
    switch (message->type().value()) {
    case NetworkMessageType::UserSessionCreatedEvent:
        return QStringLiteral("290 ") + infoText(static_cast<UserSessionCreatedEvent &>(*message).userSessionInfo());
    case NetworkMessageType::UserSessionInfoUpdatedEvent:
        return QStringLiteral("292 ") +
               infoText(static_cast<UserSessionInfoUpdatedEvent &>(*message).userSessionInfo());
    case NetworkMessageType::UserSessionDeletedEvent:
        return QStringLiteral("291 ") +
               sessionNames.value(static_cast<UserSessionDeletedEvent &>(*message).userSessionIdHash());
    case NetworkMessageType::UdpCryptKeyChangedEvent:
        // Gives the key's length rather than its bytes: a 32-byte key reads "153 32".
        return QStringLiteral("153 %1").arg(static_cast<UdpCryptKeyChangedEvent &>(*message).udpCryptKey().size());
    default:
        return QStringLiteral("type %1").arg(message->type().value());
    }
}

class UserSessionInfoWatcherTest : public testing::Test
{
protected:
    // The pool needs the server and the engine, and the watcher needs the pool, so the members are
    // declared in that order.
    UserSessionInfoWatcherTest()
        : m_pool(std::make_unique<UserSessionPool>(&m_server.pool(), &m_engine, UserSessionTimeouts(), nullptr))
        , m_watcher(std::make_unique<UserSessionInfoWatcher>(m_pool.get(), nullptr))
    {
        m_engine.addUser(1);
    }

    // The watcher goes before the pool it was built on, whatever the order of the members.
    ~UserSessionInfoWatcherTest() override
    {
        m_watcher.reset();
        m_pool.reset();
    }

    // Sessions made here all belong to user 1. The name is stored after creation, which is early
    // enough because next() looks it up only when a frame is read.
    UserSession *login(const QString &name, ClientType clientType)
    {
        UserSession *const session =
            m_pool->createUserSession(1, newUserSessionId(), clientType, {}, {}, {}, true);
        m_names.insert(session->userSessionIdHash(), name);
        return session;
    }

    // A TLS client whose handshake the server has answered.
    std::unique_ptr<TlsFrameClient> connectClient(TcpConnection **connection)
    {
        auto client = std::make_unique<TlsFrameClient>(m_server.port());
        EXPECT_TRUE(client->waitForReady());
        *connection = m_server.takeConnection();
        // The answer is read here too, so that the next frame a test reads is an event.
        client->sendFrame(transport_test_messages::handshakeRequest(false));
        EXPECT_TRUE(client->nextFrame().has_value());
        return client;
    }

    QString next(TlsFrameClient &client) { return nextEventOf(client, m_names); }

    ServerTestClock m_clock;
    SessionTestEngine m_engine;
    TransportTestServer m_server;
    std::unique_ptr<UserSessionPool> m_pool;
    std::unique_ptr<UserSessionInfoWatcher> m_watcher;
    QHash<QByteArray, QString> m_names;
};

TEST_F(UserSessionInfoWatcherTest, TellsTheUsersDevicesAboutEachSession)
{
    ASSERT_TRUE(m_server.isListening());
    UserSession *const desktop = login(QStringLiteral("desktop"), ClientType::Windows);
    TcpConnection *desktopConnection = nullptr;
    std::unique_ptr<TlsFrameClient> first = connectClient(&desktopConnection);
    ASSERT_NE(desktopConnection, nullptr);
    desktopConnection->setUserSessionId(desktop->userSessionId());
    // The desktop had no connection when it was created, so no 290 reached this client; binding is
    // what brings the first event.
    EXPECT_EQ(next(*first), QStringLiteral("292 desktop 7f000001 Windows 0"));

    m_clock.setTime(500);
    UserSession *const laptop = login(QStringLiteral("laptop"), ClientType::LinuxDesktop);
    // The address is 0 because the laptop has no connection yet.
    EXPECT_EQ(next(*first), QStringLiteral("290 laptop 0 LinuxDesktop 500"));
    TcpConnection *laptopConnection = nullptr;
    std::unique_ptr<TlsFrameClient> second = connectClient(&laptopConnection);
    laptopConnection->setUserSessionId(laptop->userSessionId());
    // Binding gives the laptop an address, and both devices of the user hear of it, the laptop
    // included.
    EXPECT_EQ(next(*first), QStringLiteral("292 laptop 7f000001 LinuxDesktop 500"));
    EXPECT_EQ(next(*second), QStringLiteral("292 laptop 7f000001 LinuxDesktop 500"));

    // The laptop's only connection closes: its session reports itself without it, then ends.
    second.reset();
    EXPECT_EQ(next(*first), QStringLiteral("292 laptop 0 LinuxDesktop 500"));
    EXPECT_EQ(next(*first), QStringLiteral("291 laptop"));
    EXPECT_EQ(m_pool->userSessionsByUserId(1), QList<UserSession *>({desktop}));
}

TEST_F(UserSessionInfoWatcherTest, UdpKeyOfTheNextTurnReachesOnlyTheNewestConnection)
{
    // Both connections are bound before the session exists, so the first key finds them.
    const QByteArray userSessionId = newUserSessionId();
    QObject::connect(m_pool.get(), &UserSessionPool::userSessionUdpCryptKeyChanged, &sendUdpCryptKeyChangedEvent);
    TcpConnection *olderConnection = nullptr;
    std::unique_ptr<TlsFrameClient> older = connectClient(&olderConnection);
    olderConnection->setUserSessionId(userSessionId);
    TcpConnection *newerConnection = nullptr;
    std::unique_ptr<TlsFrameClient> newer = connectClient(&newerConnection);
    newerConnection->setUserSessionId(userSessionId);
    UserSession *const session = m_pool->createUserSession(1, userSessionId, ClientType::Windows, {}, {}, {}, true);
    m_names.insert(session->userSessionIdHash(), QStringLiteral("desktop"));
    // Still empty right after creation: the key is made in a later turn of the event loop, which
    // runs while the frames below are awaited.
    EXPECT_TRUE(session->udpCryptKey().isEmpty());

    // The key, and the session's announcement and its binding's update, which found the session made by then.
    QStringList received{next(*newer), next(*newer), next(*newer)};
    // The test does not fix the order of the three frames; sorting puts 153 before 290 and 292 so
    // that one text can be compared.
    received.sort();
    EXPECT_EQ(received.join(QLatin1Char('|')),
              QStringLiteral("153 32|290 desktop 7f000001 Windows 0|292 desktop 7f000001 Windows 0"));
    EXPECT_EQ(session->udpCryptKey().size(), 32);
    // Anything for the older connection would have been queued before this echo.
    older->sendFrame(transport_test_messages::pingRequest(5));
    // The ping comes back byte for byte as the older connection's first frame, so it got neither
    // the key nor the session events.
    EXPECT_EQ(older->nextFrame(), std::optional<QByteArray>(transport_test_messages::pingRequest(5)));
}

} // namespace
