#include "UdpGlueFakes.h"
#include "UdpRelayFixture.h"

#include "LogCapture.h"
#include "UdpDatagramProcessorHandler.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace udp_datagram_processor_impl;

namespace {

UserToRoomRelationSet relationsOf(const QList<std::pair<qint64, qint64>> &userAndRoomIds)
{
    UserToRoomRelationSet relations;
    for (const auto &[userId, roomId] : userAndRoomIds)
        relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    return relations;
}

FakeUserSession fakeSession(const UdpTestSession &session)
{
    FakeUserSession fake;
    fake.m_userId = session.userId;
    fake.m_userSessionId = session.userSessionId;
    fake.m_userSessionIdHash = session.userSessionIdHash;
    fake.m_udpCryptKey = session.udpCryptKey;
    return fake;
}

class UdpDatagramProcessorHandlerTest : public testing::Test
{
protected:
    UdpDatagramProcessorHandlerTest()
    {
        engine()->m_userToRoomRelationEngine.m_relations = relationsOf({{1, 10}, {2, 10}});
        new UdpDatagramProcessorHandler(relay.processor.get(), &server);
    }

    FakeUserSessionPool *pool() { return server.userSessionPool(); }
    FakeEngine *engine() { return server.engine(); }

    // Inspects the session's connection on the UDP thread once everything forwarded so far has run there.
    void inspect(const FakeUserSession &session, const std::function<void(const UdpConnection *)> &check)
    {
        relay.runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
            check(impl->udpConnectionPool()->udpConnectionByUserSessionId(session.m_userSessionId));
        });
    }

    // The number of receivers of a frame from the session, as the UDP thread computes them now.
    qsizetype receiverCount(const FakeUserSession &session)
    {
        qsizetype count = -1;
        relay.runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
            if (const UdpConnection *connection =
                    impl->udpConnectionPool()->udpConnectionByUserSessionId(session.m_userSessionId))
                count = impl->udpDatagramDispatcher()->audioFrameReceivers(connection).size();
        });
        return count;
    }

    UdpRelayFixture relay;
    FakeServer server;
};

TEST_F(UdpDatagramProcessorHandlerTest, EverySessionChangeReachesItsConnection)
{
    FakeUserSession session = fakeSession(UdpTestSession::create(1));
    LogCapture log;

    emit pool()->userSessionCreated(&session);
    inspect(session, [&](const UdpConnection *connection) {
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->m_userId, 1);
        EXPECT_EQ(connection->m_userSessionIdHash, session.m_userSessionIdHash);
        EXPECT_TRUE(connection->m_udpCryptKey.isEmpty()) << "the key comes with its own signal";
    });

    session.m_udpCryptKey = AesCrypt::generateKey();
    emit pool()->userSessionUdpCryptKeyChanged(&session);
    session.m_userIntercomSummary = intercomSummary(1, {10}, {10, 11});
    emit pool()->userSessionUserIntercomSummaryChanged(&session);
    session.m_userSessionSettings = UserSessionSettings(true, false, false);
    emit pool()->userSessionClientSettingsChanged(&session);
    inspect(session, [&](const UdpConnection *connection) {
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->m_udpCryptKey, session.m_udpCryptKey);
        EXPECT_EQ(connection->m_userIntercomSummary, session.m_userIntercomSummary);
        EXPECT_TRUE(connection->m_isVoiceEchoEnabled);
    });

    // A change of the other echo flags still passes the voice flag on, unchanged.
    session.m_userSessionSettings = UserSessionSettings(true, true, true);
    emit pool()->userSessionClientSettingsChanged(&session);
    inspect(session, [](const UdpConnection *connection) { EXPECT_TRUE(connection->m_isVoiceEchoEnabled); });
    session.m_userSessionSettings = UserSessionSettings(false, true, true);
    emit pool()->userSessionClientSettingsChanged(&session);
    inspect(session, [](const UdpConnection *connection) { EXPECT_FALSE(connection->m_isVoiceEchoEnabled); });

    emit pool()->userSessionIsAboutToBeDestroyed(&session);
    inspect(session, [](const UdpConnection *connection) { EXPECT_EQ(connection, nullptr); });
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorHandlerTest, ASessionCreatedAndDestroyedAtOnceLeavesNoConnection)
{
    FakeUserSession session = fakeSession(UdpTestSession::create(1));
    LogCapture log;

    emit pool()->userSessionCreated(&session);
    emit pool()->userSessionUdpCryptKeyChanged(&session);
    emit pool()->userSessionIsAboutToBeDestroyed(&session);

    inspect(session, [](const UdpConnection *connection) { EXPECT_EQ(connection, nullptr); });
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorHandlerTest, MembershipEventsSendTheWholeSetReadAnew)
{
    FakeUserSession talker = fakeSession(UdpTestSession::create(1));
    FakeUserSession listener = fakeSession(UdpTestSession::create(2));
    FakeUserSession newcomer = fakeSession(UdpTestSession::create(3));
    talker.m_userIntercomSummary = intercomSummary(1, {}, {10});
    listener.m_userIntercomSummary = intercomSummary(2, {10}, {});
    newcomer.m_userIntercomSummary = intercomSummary(3, {10}, {});
    for (FakeUserSession *session : {&talker, &listener, &newcomer}) {
        emit pool()->userSessionCreated(session);
        emit pool()->userSessionUserIntercomSummaryChanged(session);
    }
    ASSERT_EQ(receiverCount(talker), 1) << "the memberships read at construction";
    ASSERT_EQ(engine()->m_userToRoomRelationEngine.m_selectCount, 1);

    using Type = FakeEngineEvent::Type;
    struct Step
    {
        Type type;
        QList<std::pair<qint64, qint64>> relations;
        bool readsAnew;
        qsizetype receivers;
    };
    // Rooms are created with their members and deleted with them, and a deleted user leaves every room: each
    // of these changes memberships without a relation event of its own.
    const QList<Step> steps{{Type::RelationCreated, {{1, 10}, {2, 10}, {3, 10}}, true, 2},
                            {Type::RoomUpdated, {{1, 10}}, false, 2},
                            {Type::TextMessagesCreated, {{1, 10}}, false, 2},
                            {Type::RelationDeleted, {{1, 10}, {3, 10}}, true, 1},
                            {Type::UserUpdated, {}, false, 1},
                            {Type::RelationUpdated, {{1, 10}, {2, 10}}, true, 1},
                            {Type::UserDeleted, {{1, 10}}, true, 0},
                            {Type::RoomCreated, {{1, 10}, {2, 10}, {3, 10}}, true, 2},
                            {Type::RoomDeleted, {}, true, 0}};
    int expectedSelects = 1;
    for (const Step &step : steps) {
        engine()->m_userToRoomRelationEngine.m_relations = relationsOf(step.relations);
        emit engine()->engineEvent(FakeEngineEvent{step.type});
        expectedSelects += step.readsAnew ? 1 : 0;
        EXPECT_EQ(engine()->m_userToRoomRelationEngine.m_selectCount, expectedSelects) << int(step.type);
        EXPECT_EQ(receiverCount(talker), step.receivers) << int(step.type);
    }
}

TEST_F(UdpDatagramProcessorHandlerTest, AKeyChangeSwitchesWhichDatagramsAreAccepted)
{
    ASSERT_EQ(relay.peer.startError(), QString());
    UdpTestSession talkerKeys = UdpTestSession::create(1);
    const UdpTestSession listenerKeys = UdpTestSession::create(2);
    FakeUserSession talker = fakeSession(talkerKeys);
    FakeUserSession listener = fakeSession(listenerKeys);
    talker.m_userIntercomSummary = intercomSummary(1, {}, {10});
    listener.m_userIntercomSummary = intercomSummary(2, {10}, {});
    for (FakeUserSession *session : {&talker, &listener}) {
        emit pool()->userSessionCreated(session);
        emit pool()->userSessionUdpCryptKeyChanged(session);
        emit pool()->userSessionUserIntercomSummaryChanged(session);
    }
    relay.waitForQueuedOperations();
    relay.peer.open("talker", "127.0.0.1");
    relay.peer.open("listener", "127.0.0.2");
    relay.peer.send("listener", "127.0.0.1", relay.port, listenerKeys, std::nullopt);

    const UdpTestSession oldKeys = talkerKeys;
    talker.m_udpCryptKey = talkerKeys.udpCryptKey = AesCrypt::generateKey();
    emit pool()->userSessionUdpCryptKeyChanged(&talker);
    relay.waitForQueuedOperations();
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, oldKeys, "old");
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talkerKeys, "new");

    EXPECT_EQ(relay.peer.receive("listener", listenerKeys.udpCryptKey).frame,
              relay.expectedFrame(talkerKeys, listenerKeys, "new"));
}

} // namespace
