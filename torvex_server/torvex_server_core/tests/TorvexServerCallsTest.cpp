/*
 * Checks that calls and remote-control grants made on one user's session arrive as events on the
 * connections of the other users concerned. Three users share room 10; a test logs some of them
 * in, connects those that must receive something, and then acts on the server's call manager or on
 * a session's keeper. A receiver has to be connected before the action whose event it should read.
 */
#include "WiredServerFixture.h"

#include "calls/CallManager.h"
#include "core/NetworkMessageType.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/IncomingCallEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "remote_control/RemoteControlAccessKeeper.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "svc_video/SvcVideoQualityManager.h"

#include <gtest/gtest.h>

namespace {

using client_server_protocol::NetworkMessageType;

class TorvexServerCallsTest : public WiredServerFixture
{
protected:
    TorvexServerCallsTest()
    {
        addUser(1, QStringLiteral("ann"));
        addUser(2, QStringLiteral("bob"));
        addUser(3, QStringLiteral("cyd"));
        addRoom(10, {1, 2, 3});
    }
};

TEST_F(TorvexServerCallsTest, ACallReachesTheCalleesConnectionAndItsAnswerTheCallers)
{
    UserSession *const caller = login(1);
    UserSession *const callee = login(2);
    std::unique_ptr<TlsFrameClient> callerClient = connect(caller);
    std::unique_ptr<TlsFrameClient> calleeClient = connect(callee);
    ASSERT_TRUE(callerClient && calleeClient);
    CallManager *const calls = server().callManager();

    // The caller supplies the call's id, and both events are matched against it. The callee is
    // connected by now; a later test shows that startCall refuses one who can't be reached.
    ASSERT_TRUE(calls->startCall(caller->view(), "call-0001", 10, 2));
    const auto incoming =
        nextMessage<client_server_protocol::IncomingCallEvent>(*calleeClient, NetworkMessageType::IncomingCallEvent);
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->callId(), "call-0001");
    EXPECT_EQ(incoming->roomId(), 10);
    EXPECT_EQ(incoming->callerUserId(), 1);

    // The callee accepts with the id the caller chose, and the answer is read from the caller's
    // connection, not the callee's own.
    ASSERT_TRUE(calls->acceptCall(callee->view(), "call-0001"));
    const auto accepted =
        nextMessage<client_server_protocol::CallAcceptedEvent>(*callerClient, NetworkMessageType::CallAcceptedEvent);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->callId(), "call-0001");
}

TEST_F(TorvexServerCallsTest, ACalleeWithoutConnectionOrPushTokenIsNotCalled)
{
    UserSession *const caller = login(1);
    // The session exists, but no client connects to it and no push token is passed, so nothing
    // could carry the call to the callee.
    login(2, ClientType::iOS);

    EXPECT_FALSE(server().callManager()->startCall(caller->view(), "call-0002", 10, 2));
    // A refused call must leave no entry behind in the manager.
    EXPECT_TRUE(server().callManager()->calls().isEmpty());
}

TEST_F(TorvexServerCallsTest, EverySessionHasItsKeeperAndVideoManager)
{
    // The session is neither connected nor used for a grant first, so both objects must be
    // obtainable from a bare login.
    const UserSession *const session = login(1, ClientType::Android, QStringLiteral("token"));

    EXPECT_NE(session->remoteControlAccessKeeper(), nullptr);
    EXPECT_NE(session->svcVideoQualityManager(), nullptr);
}

TEST_F(TorvexServerCallsTest, AGrantAndItsRevocationReachTheGrantedUsers)
{
    UserSession *const sharer = login(1);
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    std::unique_ptr<TlsFrameClient> cyd = connect(login(3));
    ASSERT_TRUE(bob && cyd);
    RemoteControlAccessKeeper *const keeper = sharer->remoteControlAccessKeeper();
    ASSERT_NE(keeper, nullptr);
    // Folds an event into one tuple, so that a single comparison covers sharer, room and granted
    // users. If no event arrives, the ids are -2, which matches no expected tuple: the check fails
    // without a null event being dereferenced.
    const auto nextGrant = [](TlsFrameClient &client) {
        const auto event = nextMessage<client_server_protocol::RemoteControlEnabledEvent>(
            client, NetworkMessageType::RemoteControlEnabledEvent);
        return event ? std::make_tuple(event->allowerUserId(), event->roomId(), event->enabledUserIds())
                     : std::make_tuple(qint64(-2), qint64(-2), QList<qint64>());
    };

    keeper->setRemoteControlEnabled(10, {2});
    EXPECT_EQ(nextGrant(*bob), std::make_tuple(qint64(1), qint64(10), QList<qint64>{2}));
    EXPECT_TRUE(keeper->isRemoteControlEnabled(2, 10));

    // The new list replaces the old one instead of adding to it. Going from {2} to {3} sends user
    // 3 the list {3}, while user 2, who is dropped, gets an empty list, which is how a revocation
    // looks to the client.
    keeper->setRemoteControlEnabled(10, {3});
    EXPECT_EQ(nextGrant(*cyd), std::make_tuple(qint64(1), qint64(10), QList<qint64>{3}));
    EXPECT_EQ(nextGrant(*bob), std::make_tuple(qint64(1), qint64(10), QList<qint64>()));
    EXPECT_FALSE(keeper->isRemoteControlEnabled(2, 10));

    // Only user 3 still holds a grant in the room at this point, so the withdrawal is read from
    // that connection.
    keeper->disableRemoteControl(10);
    EXPECT_EQ(nextGrant(*cyd), std::make_tuple(qint64(1), qint64(10), QList<qint64>()));
    EXPECT_FALSE(keeper->isRemoteControlEnabled(3, 10));
}

// The keeper is made by the first grant, after the granted user's session began: it still repeats its grants when
// that user begins another session, to every connection of the user, and withdraws them when the sharer's session
// ends.
TEST_F(TorvexServerCallsTest, AKeeperMadeByTheFirstGrantRepeatsAndWithdrawsItsGrants)
{
    UserSession *const sharer = login(1);
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    ASSERT_TRUE(bob);
    const auto nextGrant = [](TlsFrameClient &client) {
        const auto event = nextMessage<client_server_protocol::RemoteControlEnabledEvent>(
            client, NetworkMessageType::RemoteControlEnabledEvent);
        return event ? std::make_tuple(event->allowerUserId(), event->roomId(), event->enabledUserIds())
                     : std::make_tuple(qint64(-2), qint64(-2), QList<qint64>());
    };

    sharer->remoteControlAccessKeeper()->setRemoteControlEnabled(10, {2});
    EXPECT_EQ(nextGrant(*bob), std::make_tuple(qint64(1), qint64(10), QList<qint64>{2}));

    // No client connects to this second session. The repeated grant is read from the connection of
    // bob's first session, which shows that it goes to the user's existing connections too.
    login(2);
    EXPECT_EQ(nextGrant(*bob), std::make_tuple(qint64(1), qint64(10), QList<qint64>{2}));

    // Deleting the session ends it, and the keeper must send the withdrawal as part of that.
    // Neither the session nor its keeper may be touched afterwards.
    delete sharer;
    EXPECT_EQ(nextGrant(*bob), std::make_tuple(qint64(1), qint64(10), QList<qint64>()));
}

} // namespace
