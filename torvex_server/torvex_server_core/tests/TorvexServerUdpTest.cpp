/*
 * Checks the server's UDP side from two directions: audio datagrams travelling between members of
 * a call, and the room memberships it keeps in step with the engine. Test peers send real
 * datagrams to the server's port using the key and hash of logged-in sessions. State of the UDP
 * thread is reached only through blocking calls queued to it, which also wait for work handed over
 * earlier.
 */
#include "WaitUntil.h"
#include "WiredServerFixture.h"

#include "RoomEngine.h"
#include "UdpDatagramProcessor.h"
#include "UdpTestPeer.h"
#include "UdpTestSession.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

#include <QMetaObject>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

constexpr int kUdpWaitMillis = 30000;

// The session as the python voice client plays it, once the server has given it its key.
UdpTestSession udpSessionOf(const UserSession *session)
{
    // Call this only once the session has its UDP key; before that the result would carry an empty
    // one.
    return UdpTestSession{session->userId(), session->userSessionId(), session->userSessionIdHash(),
                          session->udpCryptKey()};
}

class TorvexServerUdpTest : public WiredServerFixture
{
protected:
    TorvexServerUdpTest()
    {
        // The users come first because the room names them as its members.
        addUser(1, QStringLiteral("ann"));
        addUser(2, QStringLiteral("bob"));
        addRoom(10, {1, 2});
    }

    // A member of the call in room 10: talks to it and hears it.
    UserSession *joinCall(qint64 userId)
    {
        UserSession *const session = login(userId, ClientType::Android);
        session->setUserIntercomSummary(UserIntercomSummary(userId, {10}, {10}, {}, {}));
        return session;
    }

    // Until everything handed to the UDP thread so far has run there.
    void waitForUdpThread()
    {
        // An empty call is enough: the thread handles queued calls in order, so when this one
        // returns the earlier ones are done. It must not be made from the UDP thread itself, which
        // would then wait for itself.
        QMetaObject::invokeMethod(server().udpDatagramProcessor()->thread()->impl(), [] {},
                                  Qt::BlockingQueuedConnection);
    }

    // The UDP side's room memberships, once everything handed to it so far has run.
    QHash<qint64, QList<qint64>> udpSideMemberships()
    {
        QHash<qint64, QList<qint64>> memberships;
        auto *const impl = server().udpDatagramProcessor()->thread()->impl();
        // The dispatcher is read on the thread that works with it, not from the test's thread.
        // Writing to the local by reference is fine because the call blocks until the lambda has
        // finished.
        QMetaObject::invokeMethod(
            impl, [impl, &memberships] { memberships = impl->udpDatagramDispatcher()->userIdsByRoomId(); },
            Qt::BlockingQueuedConnection);
        return memberships;
    }

    // The same from every relation stored now.
    QHash<qint64, QList<qint64>> storedMemberships()
    {
        // A fresh dispatcher fed with the full set of stored relations shows what the
        // incrementally updated one should have arrived at.
        udp_datagram_processor_impl::UdpDatagramDispatcher dispatcher(nullptr);
        dispatcher.setUserToRoomRelations(engine().userToRoomRelationEngine()->selectAllUserToRoomRelations());
        return dispatcher.userIdsByRoomId();
    }

    static bool isUdpPortBound(quint16 port)
    {
        QUdpSocket probe;
        return !probe.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress);
    }
};

TEST_F(TorvexServerUdpTest, AFrameOfOneCallMemberReachesTheOtherAndAnUnknownHashNobody)
{
    UserSession *const ann = joinCall(1);
    UserSession *const bob = joinCall(2);
    // The keys arrive some time after the login, and the peers cannot encrypt or decrypt without
    // them.
    ASSERT_TRUE(waitUntil([&] { return !ann->udpCryptKey().isEmpty() && !bob->udpCryptKey().isEmpty(); },
                                kUdpWaitMillis));
    const quint16 port = m_fixture.port();
    ASSERT_TRUE(waitUntil([port] { return isUdpPortBound(port); }, kUdpWaitMillis));
    // Lets the UDP thread take in the sessions and summaries before the first datagram, which
    // might otherwise meet a state that does not know its sender yet.
    waitForUdpThread();
    const UdpTestSession annOnUdp = udpSessionOf(ann);
    const UdpTestSession bobOnUdp = udpSessionOf(bob);
    UdpTestPeer annPeer;
    UdpTestPeer bobPeer;
    ASSERT_TRUE(annPeer.startError().isEmpty() && bobPeer.startError().isEmpty());
    annPeer.open(QStringLiteral("ann"), QStringLiteral("127.0.0.1"));
    bobPeer.open(QStringLiteral("bob"), QStringLiteral("127.0.0.1"));
    // Each member's first datagram tells the server where the member is.
    bobPeer.send(QStringLiteral("bob"), QStringLiteral("127.0.0.1"), port, bobOnUdp, std::nullopt);
    annPeer.send(QStringLiteral("ann"), QStringLiteral("127.0.0.1"), port, annOnUdp, std::nullopt);

    annPeer.sendAudioFrame(QStringLiteral("ann"), QStringLiteral("127.0.0.1"), port, annOnUdp, "hello bob");
    UdpTestPeer::Received received = bobPeer.receive(QStringLiteral("bob"), bobOnUdp.udpCryptKey);
    ASSERT_FALSE(received.timedOut);
    EXPECT_EQ(received.fromPort, port);
    ASSERT_TRUE(received.frame);
    // Ann sent under her own session, but the frame opens with Bob's key and carries Bob's session
    // id: the server addresses it anew to the receiver and names the speaker by user id.
    EXPECT_EQ(received.frame->userSessionId, bobOnUdp.userSessionId);
    EXPECT_EQ(received.frame->senderUserId, 1);
    EXPECT_EQ(received.frame->serializedAudioFrame, "hello bob");

    // The same member's key under a hash no session has: nobody hears it, and the next good frame comes next.
    UdpTestSession stranger = annOnUdp;
    // Only the hash is replaced, by that of a throwaway session for user 9; user, session id and
    // key remain Ann's.
    stranger.userSessionIdHash = UdpTestSession::create(9).userSessionIdHash;
    annPeer.sendAudioFrame(QStringLiteral("ann"), QStringLiteral("127.0.0.1"), port, stranger, "from nobody");
    bobPeer.sendAudioFrame(QStringLiteral("bob"), QStringLiteral("127.0.0.1"), port, bobOnUdp, "hello ann");
    annPeer.sendAudioFrame(QStringLiteral("ann"), QStringLiteral("127.0.0.1"), port, annOnUdp, "again");

    // Getting "again" next proves that "from nobody" was dropped, without having to wait for a
    // timeout.
    received = bobPeer.receive(QStringLiteral("bob"), bobOnUdp.udpCryptKey);
    ASSERT_TRUE(received.frame);
    EXPECT_EQ(received.frame->serializedAudioFrame, "again");
    // The first audio Ann hears is Bob's, although she spoke before him, so her own "hello bob"
    // was not sent back to her.
    received = annPeer.receive(QStringLiteral("ann"), annOnUdp.udpCryptKey);
    ASSERT_TRUE(received.frame);
    EXPECT_EQ(received.frame->senderUserId, 2);
    EXPECT_EQ(received.frame->serializedAudioFrame, "hello ann");
}

// The server's engine tells the UDP side of each membership change it makes, and its sets follow them.
TEST_F(TorvexServerUdpTest, TheUdpSideFollowsEveryMembershipChangeOfTheEngine)
{
    // In no room yet, so that the first step has someone to add.
    addUser(3, QStringLiteral("cat"));
    struct Step
    {
        const char *name;
        std::function<void(Engine &)> change;
        // The complete state after this step and the ones before it, not just the difference, so
        // the order of the steps matters.
        QHash<qint64, QList<qint64>> memberships;
    };
    // User ids are listed in ascending order: room 11 is created with {3, 1} and expected as {1,
    // 3}. Deleting user 3 takes them out of rooms 10 and 11 alike, and deleting room 10 removes
    // its entry altogether instead of leaving an empty list.
    const QList<Step> steps{
        {"RelationCreated",
         [](Engine &e) {
             e.userToRoomRelationEngine()->createUserToRoomRelation(
                 UserToRoomRelation(3, 10, UserToRoomRelationProperties()));
         },
         {{10, {1, 2, 3}}}},
        {"RelationDeleted", [](Engine &e) { e.userToRoomRelationEngine()->deleteUserToRoomRelation(1, 10); },
         {{10, {2, 3}}}},
        {"RoomCreatedWithMembers",
         [this](Engine &) { addRoom(11, {3, 1}); },
         {{10, {2, 3}}, {11, {1, 3}}}},
        {"UserDeleted", [](Engine &e) { e.userEngine()->deleteUser(3); }, {{10, {2}}, {11, {1}}}},
        {"RoomDeleted", [](Engine &e) { e.roomEngine()->deleteRoom(10); }, {{11, {1}}}},
    };
    // Confirms the starting point, so a failure in the first step can be put down to that step.
    ASSERT_EQ(udpSideMemberships(), (QHash<qint64, QList<qint64>>{{10, {1, 2}}}));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change(engine());
        // Fatal, because a mismatch here means the engine itself is not in the state the step
        // describes and later steps would mislead. A UDP side that lags behind is only recorded,
        // and the remaining steps still run.
        ASSERT_EQ(storedMemberships(), step.memberships);
        EXPECT_EQ(udpSideMemberships(), step.memberships);
    }
}

} // namespace
