/*
 * Drives the handler with signals from a fake server and checks what arrives at the connections
 * and membership sets on the UDP thread. Signals are emitted on the test thread and their effects
 * run later on the other one, so a test looks at results through runOnUdpThread() or waits for the
 * queued operations before it sends datagrams. Membership changes are tested step by step, then
 * with a long seeded random run whose outcome is compared with a full read. The last test sends
 * real datagrams through the python peer to see a key change take effect.
 */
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
#include <optional>
#include <random>
#include <set>

using namespace udp_datagram_processor_impl;

namespace {

UserToRoomRelationSet relationsOf(const QList<std::pair<qint64, qint64>> &userAndRoomIds)
{
    UserToRoomRelationSet relations;
    for (const auto &[userId, roomId] : userAndRoomIds)
        relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    return relations;
}

// Copies the keys into the form the signals carry, so that a fake session and the peer's datagrams
// can stand for the same client.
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
        // The relations have to be stored before the handler exists, because it reads them once at
        // construction and from then on follows events.
        engine()->m_userToRoomRelationEngine.m_relations = relationsOf({{1, 10}, {2, 10}});
        new UdpDatagramProcessorHandler(relay.processor.get(), &server);
    }

    FakeUserSessionPool *pool() { return server.userSessionPool(); }
    FakeEngine *engine() { return server.engine(); }

    // Inspects the session's connection on the UDP thread once everything forwarded so far has run there.
    void inspect(const FakeUserSession &session, const std::function<void(const UdpConnection *)> &check)
    {
        // The lambda uses references to the caller's locals, so the call must not return before
        // the lambda has run. The connection is also looked up and read on the thread that changes
        // it.
        relay.runOnUdpThread([&](UdpDatagramProcessorImpl *impl) {
            check(impl->udpConnectionPool()->udpConnectionByUserSessionId(session.m_userSessionId));
        });
    }

    // The number of receivers of a frame from the session, as the UDP thread computes them now.
    qsizetype receiverCount(const FakeUserSession &session)
    {
        // Stays -1 when the session has no connection, which keeps that case apart from a
        // connection with 0 receivers.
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

    // The fake already holds a key at this point, yet the connection must not have one until the
    // key signal comes.
    emit pool()->userSessionCreated(&session);
    inspect(session, [&](const UdpConnection *connection) {
        // A failed ASSERT leaves just the lambda, not the test; it is here to keep the lines below
        // from reading through null.
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->m_userId, 1);
        EXPECT_EQ(connection->m_userSessionIdHash, session.m_userSessionIdHash);
        EXPECT_TRUE(connection->m_udpCryptKey.isEmpty()) << "the key comes with its own signal";
    });

    // The signal carries the session and not the new value, so the field is changed first and the
    // signal emitted after it.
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

    // Nothing waits between the three signals, so their effects have to run in the order they were
    // emitted. A deletion that overtook the creation would log an unknown session and leave the
    // connection behind; the null lookup and the empty log rule out both.
    emit pool()->userSessionCreated(&session);
    emit pool()->userSessionUdpCryptKeyChanged(&session);
    emit pool()->userSessionIsAboutToBeDestroyed(&session);

    inspect(session, [](const UdpConnection *connection) { EXPECT_EQ(connection, nullptr); });
    EXPECT_EQ(log.count(), 0) << qPrintable(log.texts().join('\n'));
}

TEST_F(UdpDatagramProcessorHandlerTest, MembershipEventsChangeTheSetsWithoutReadingThemAnew)
{
    FakeUserSession talker = fakeSession(UdpTestSession::create(1));
    FakeUserSession listener = fakeSession(UdpTestSession::create(2));
    FakeUserSession newcomer = fakeSession(UdpTestSession::create(3));
    // The talker may talk to room 10, and the other two listen to it. User 3 listens without being
    // a member yet, so the first count is 1, user 2 alone: a receiver needs both the intercom
    // setting and the membership.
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
        FakeEngineEvent event;
        // The stored relations once the event is announced.
        QList<std::pair<qint64, qint64>> relations;
        // Receivers of a frame from user 1, who is a member in most steps but is not counted.
        // After the first step users 2 and 3 give 2; once user 2's relation is deleted, user 3
        // gives 1; once user 3 is deleted, 0.
        qsizetype receivers;
    };
    // Rooms are created with their members and deleted with them, and a deleted user leaves every room: each
    // of these changes memberships without a relation event of its own.
    const QList<Step> steps{{{Type::RelationCreated, 3, 10}, {{1, 10}, {2, 10}, {3, 10}}, 2},
                            {{Type::RoomUpdated, 0, 10}, {{1, 10}, {2, 10}, {3, 10}}, 2},
                            {{Type::TextMessagesCreated, 1, 10}, {{1, 10}, {2, 10}, {3, 10}}, 2},
                            {{Type::RelationDeleted, 2, 10}, {{1, 10}, {3, 10}}, 1},
                            {{Type::UserUpdated, 3, 0}, {{1, 10}, {3, 10}}, 1},
                            {{Type::RelationUpdated, 3, 10}, {{1, 10}, {3, 10}}, 1},
                            {{Type::UserDeleted, 3, 0}, {{1, 10}}, 0},
                            {{Type::RoomDeleted, 0, 10}, {}, 0},
                            {{Type::RoomCreated, 0, 10}, {{1, 10}, {2, 10}, {3, 10}}, 2}};
    for (const Step &step : steps) {
        // The store is updated before the event goes out, as a handler that reads in response to
        // the event must find the new state.
        engine()->m_userToRoomRelationEngine.m_relations = relationsOf(step.relations);
        emit engine()->engineEvent(step.event);
        EXPECT_EQ(receiverCount(talker), step.receivers) << int(step.event.m_type);
    }
    // Still the one full read from construction. Only the created room needed a read, since its
    // event names the room but not its members.
    EXPECT_EQ(engine()->m_userToRoomRelationEngine.m_selectCount, 1);
    EXPECT_EQ(engine()->m_userToRoomRelationEngine.m_selectRoomCount, 1) << "the created room's members";

    // A rollback may undo what was announced: everything is read anew.
    engine()->m_userToRoomRelationEngine.m_relations = relationsOf({{1, 10}, {2, 10}});
    // The signal says nothing about what was undone, so no single set could be corrected from it.
    emit engine()->transactionRolledBack();
    EXPECT_EQ(receiverCount(talker), 1);
    EXPECT_EQ(engine()->m_userToRoomRelationEngine.m_selectCount, 2);
}

namespace {

// The stored relations of a fake engine that announces its changes as the real one does: a room is created
// with its members and deleted with them, a deleted user leaves every room, and only the relation events name
// the relation; a rollback goes back to an earlier state.
class MembershipStore
{
public:
    MembershipStore(FakeEngine *engine, quint32 seed)
        : m_engine(engine)
        , m_random(seed)
    {
        // Starting from the relations the handler has already read makes both sides agree before
        // the first event.
        for (const UserToRoomRelation &relation : engine->m_userToRoomRelationEngine.m_relations)
            m_pairs.insert({relation.userId(), relation.roomId()});
    }

    // One random change, announced; some events change nothing.
    void changeAtRandom()
    {
        using Type = FakeEngineEvent::Type;
        // Out of ten draws three add a relation, two delete one, and one each goes to a relation
        // update, a room creation, a room deletion, a user deletion and an event that changes no
        // membership.
        switch (draw(10)) {
        case 0:
        case 1:
        case 2: {
            const qint64 userId = 1 + draw(UserCount);
            const qint64 roomId = 1 + draw(m_nextRoomId);
            // A pair that is already stored gives no event, because a relation can't be created
            // twice.
            if (m_pairs.insert({userId, roomId}).second)
                announce({Type::RelationCreated, userId, roomId});
            break;
        }
        case 3:
        case 4:
            // The pair is a copy, so it can still be announced after its element has been erased
            // from the set.
            if (const auto pair = anyPair()) {
                m_pairs.erase(*pair);
                announce({Type::RelationDeleted, pair->first, pair->second});
            }
            break;
        case 5:
            if (const auto pair = anyPair())
                announce({Type::RelationUpdated, pair->first, pair->second});
            break;
        case 6: {
            // Relations are drawn from rooms 1 to m_nextRoomId, so the raised number has had no
            // members yet. The first room created this way is 21.
            const qint64 roomId = ++m_nextRoomId;
            // Up to five members are drawn. Repeated users collapse in the set, and with a draw of
            // 0 the room is announced empty.
            for (int i = draw(6); i > 0; --i)
                m_pairs.insert({1 + draw(UserCount), roomId});
            announce({Type::RoomCreated, 0, roomId});
            break;
        }
        case 7: {
            // The room may have no members or be deleted already; the event goes out all the same
            // and must then change nothing.
            const qint64 roomId = 1 + draw(m_nextRoomId);
            std::erase_if(m_pairs, [roomId](const auto &pair) { return pair.second == roomId; });
            announce({Type::RoomDeleted, 0, roomId});
            break;
        }
        case 8: {
            const qint64 userId = 1 + draw(UserCount);
            std::erase_if(m_pairs, [userId](const auto &pair) { return pair.first == userId; });
            announce({Type::UserDeleted, userId, 0});
            break;
        }
        default:
            // These events name a user and room 1 but leave the relations alone, so a handler that
            // took them for a membership change would drift from the store.
            announce({draw(2) == 0 ? Type::RoomUpdated : Type::TextMessagesCreated, 1 + draw(UserCount), 1});
            break;
        }
    }

    void keepCheckpoint() { m_checkpoint = m_pairs; }
    // Back to the checkpoint, told by a rollback alone.
    void rollBack()
    {
        // The old state is stored before the signal, because the handler reads everything anew
        // when it gets it. The room counter is not turned back, so rooms created later still get
        // unused numbers.
        m_pairs = m_checkpoint;
        store();
        emit m_engine->transactionRolledBack();
    }

    // The room memberships as a full read of the stored relations gives them to the UDP side.
    QHash<qint64, QList<qint64>> fullRead() const
    {
        // A fresh dispatcher filled in one go gives the expected sets, so the comparison sets the
        // event-by-event path against the bulk path of the same class. Room membership needs no
        // connections, hence the null pool.
        UdpDatagramDispatcher dispatcher(nullptr);
        dispatcher.setUserToRoomRelations(relations());
        return dispatcher.userIdsByRoomId();
    }

private:
    static constexpr int UserCount = 40;

    // Gives 0 to bound - 1, both included, so the bound must be at least 1.
    int draw(qint64 bound) { return int(std::uniform_int_distribution<qint64>(0, bound - 1)(m_random)); }

    std::optional<std::pair<qint64, qint64>> anyPair()
    {
        if (m_pairs.empty())
            return std::nullopt;
        // Walks to a random position; the check above keeps the bound from being 0. The set is
        // ordered, so the same seed picks the same pair on each run.
        return *std::next(m_pairs.begin(), draw(qint64(m_pairs.size())));
    }

    UserToRoomRelationSet relations() const
    {
        return relationsOf(QList<std::pair<qint64, qint64>>(m_pairs.cbegin(), m_pairs.cend()));
    }

    void store() { m_engine->m_userToRoomRelationEngine.m_relations = relations(); }

    void announce(const FakeEngineEvent &event)
    {
        // A created room's event makes the handler read that room's members, so they must be in
        // the engine before the event is emitted.
        store();
        emit m_engine->engineEvent(event);
    }

    FakeEngine *const m_engine;
    std::mt19937 m_random;
    std::set<std::pair<qint64, qint64>> m_pairs;
    std::set<std::pair<qint64, qint64>> m_checkpoint;
    qint64 m_nextRoomId = 20;
};

} // namespace

// Ten thousand seeded membership events leave the UDP side's sets as a full read of the stored relations gives
// them, checked every hundred events; a rollback in the middle takes the only full read after the first.
TEST_F(UdpDatagramProcessorHandlerTest, SetsChangedEventByEventEqualAFullRead)
{
    constexpr int kEventCount = 10000;
    constexpr int kRollbackAt = 5000;
    // The fixed seed makes a failure repeat at the same event.
    MembershipStore store(engine(), 93);
    // The sets are copied out on the UDP thread after the changes queued so far, so the comparison
    // works on a settled state.
    const auto udpSideSets = [this] {
        QHash<qint64, QList<qint64>> sets;
        relay.runOnUdpThread(
            [&](UdpDatagramProcessorImpl *impl) { sets = impl->udpDatagramDispatcher()->userIdsByRoomId(); });
        return sets;
    };
    for (int event = 1; event <= kEventCount; ++event) {
        store.changeAtRandom();
        // The checkpoint is taken after event 4700 and restored after event 5000, so the rollback
        // undoes 300 events that the UDP side has already applied.
        if (event == kRollbackAt - 300)
            store.keepCheckpoint();
        if (event == kRollbackAt)
            store.rollBack();
        // At event 5000 this runs after the rollback and so checks the reread state too. The lists
        // are compared in order, and a room without members must be present or absent on both
        // sides alike.
        if (event % 100 == 0)
            ASSERT_EQ(udpSideSets(), store.fullRead()) << "after event " << event;
    }
    // One read at construction and one for the rollback; a handler that reread on ordinary events
    // would pass the comparisons but fail here.
    EXPECT_EQ(engine()->m_userToRoomRelationEngine.m_selectCount, 2);
    // Keeps the run from passing merely because both sides ended up empty.
    EXPECT_FALSE(store.fullRead().isEmpty());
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
    // The datagrams do not travel through the signal queue, so the sessions must be in place on
    // the UDP thread before the first one is sent.
    relay.waitForQueuedOperations();
    relay.peer.open("talker", "127.0.0.1");
    relay.peer.open("listener", "127.0.0.2");
    // A datagram with the session id alone teaches the relay the listener's address; without it
    // there would be nowhere to send the frame.
    relay.peer.send("listener", "127.0.0.1", relay.port, listenerKeys, std::nullopt);

    // Copied before the change so that a datagram can still be encrypted with the former key.
    const UdpTestSession oldKeys = talkerKeys;
    talker.m_udpCryptKey = talkerKeys.udpCryptKey = AesCrypt::generateKey();
    emit pool()->userSessionUdpCryptKeyChanged(&talker);
    // Without this wait the frames could reach the relay before the new key does, and the old one
    // would still be accepted.
    relay.waitForQueuedOperations();
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, oldKeys, "old");
    relay.peer.sendAudioFrame("talker", "127.0.0.1", relay.port, talkerKeys, "new");

    // The old frame was sent first, so it would also arrive first if it were relayed. Getting the
    // new one from the first receive shows both that the old key is refused and that the new one
    // works.
    EXPECT_EQ(relay.peer.receive("listener", listenerKeys.udpCryptKey).frame,
              relay.expectedFrame(talkerKeys, listenerKeys, "new"));
}

} // namespace
