/*
 * Checks which client sessions hear of a screen sharing: its frames, key frame requests, remote
 * control and its end. Each test acts as one client, by ask() where an answer is compared and by
 * post() where there is none, and then compares received() with the exact messages expected per
 * session. The expectations rely on received() handing out only what arrived since its previous
 * call, so each step has to collect its deliveries before the next one starts.
 */
#include "RealTimeRequestFixture.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/RemoteUserInputEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "sessions/UserSession.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

class ScreenSharingRequestHandlersTest : public RealTimeRequestFixture
{
protected:
    // Sends a message that has no answer from the client, as the relays take it.
    void post(Client client, const NetworkMessage &message) { m_clients[client].peer->sendFrame(bytesOf(message)); }

    const QByteArray m_frameData = QByteArray(4096, 'f');
};

} // namespace

TEST_F(ScreenSharingRequestHandlersTest, AFrameReachesTheRoomAndTheOwnSessionOnlyWithItsEcho)
{
    // The request carries only room and data, yet the event names Alice, so the sender's id has to
    // come from her session.
    const ScreenVideoFrameEvent frame(m_roomId, m_aliceId, m_frameData);
    EXPECT_EQ(ask(Alice1, SendScreenVideoFrameRequest(3, m_roomId, m_frameData)),
              (ProcessingAnswer{NetworkMessageType::SendScreenVideoFrameResponse, QString(), 3}));
    EXPECT_EQ(received(), to({Alice2, Bob1, Bob2}, frame));

    session(Alice1)->setUserSessionSettings(UserSessionSettings(false, true, false));
    // Drops whatever the change of settings itself delivered, so that the comparison below sees
    // the frame alone.
    received();
    EXPECT_EQ(ask(Alice1, SendScreenVideoFrameRequest(4, m_roomId, m_frameData)).text, QString());
    EXPECT_EQ(received(), to({Alice1, Alice2, Bob1, Bob2}, frame));
}

TEST_F(ScreenSharingRequestHandlersTest, AFrameForAnotherRoomOrWithoutSessionReachesNobody)
{
    EXPECT_EQ(ask(Carol, SendScreenVideoFrameRequest(3, m_roomId, m_frameData)).text,
              QStringLiteral("Permission denied."));
    // Without a session the answer looks like a success, with an empty text, so only the check of
    // deliveries shows that the frame went nowhere.
    EXPECT_EQ(answerWithoutSession(SendScreenVideoFrameRequest(4, m_roomId, m_frameData)),
              (ProcessingAnswer{NetworkMessageType::SendScreenVideoFrameResponse, QString(), 4}));
    EXPECT_EQ(received(), nothing());
}

TEST_F(ScreenSharingRequestHandlersTest, AKeyFrameIsAskedOfAPublisherInTheAskersRoom)
{
    // The protocol has no error form of this response: a refusal comes as a server error.
    const auto refusal = [](qint64 userId, qint64 roomId) {
        // The id is -1 although the request was sent with 6, and the text names the user whose
        // membership was missing.
        return ProcessingAnswer{
            NetworkMessageType::ServerErrorEvent,
            QStringLiteral("Permission denied: UserToRoomRelation not found by userId=%1 and roomId=%2.")
                .arg(userId)
                .arg(roomId),
            -1};
    };
    const ProcessingAnswer granted{NetworkMessageType::KeyFrameForScreenSharingRequiredResponse, QString(), 6};
    struct Row
    {
        const char *name;
        Client asker;
        qint64 roomId;
        qint64 publisherUserId;
        ProcessingAnswer answer;
        Deliveries deliveries;
    };
    // Membership decides, not presence: Erin has no session, yet the request is granted and
    // reaches nobody. In the last row both users are outside the room and the refusal names Bob,
    // so the asker is checked before the publisher.
    const Row rows[] = {
        {"both members", Bob1, m_roomId, m_aliceId, granted,
         to({Alice1, Alice2}, KeyFrameForScreenSharingRequiredEvent(m_roomId))},
        {"a publisher without sessions", Bob1, m_roomId, m_erinId, granted, nothing()},
        {"the asker only", Carol, m_carolsRoomId, m_aliceId, refusal(m_aliceId, m_carolsRoomId), nothing()},
        {"the publisher only", Carol, m_roomId, m_aliceId, refusal(m_carolId, m_roomId), nothing()},
        {"neither", Bob1, m_carolsRoomId, m_aliceId, refusal(m_bobId, m_carolsRoomId), nothing()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ask(row.asker, KeyFrameForScreenSharingRequiredRequest(6, row.roomId, row.publisherUserId)),
                  row.answer);
        EXPECT_EQ(received(), row.deliveries);
    }
}

TEST_F(ScreenSharingRequestHandlersTest, RemoteControlIsGrantedRelayedAndWithdrawnWithTheSharing)
{
    const RemoteUserInputEvent bobsInput(m_roomId, m_bobId, m_aliceId, QByteArray("click"));

    // Carol and the unknown users are no members of the room: only Bob is granted.
    QList<qint64> listed{m_carolId, m_bobId, m_bobId};
    // Adds 5000 ids, 1000 to 5999, making a list of 5003 entries that must shrink to Bob alone,
    // named once despite his two entries.
    for (qint64 unknownUserId = 1000; unknownUserId < 6000; ++unknownUserId)
        listed.append(unknownUserId);
    EXPECT_EQ(ask(Alice1, SetRemoteControlEnabledRequest(3, m_roomId, listed)),
              (ProcessingAnswer{NetworkMessageType::SetRemoteControlEnabledResponse, QString(), 3}));
    EXPECT_EQ(received(), to({Bob1, Bob2}, RemoteControlEnabledEvent(m_aliceId, m_roomId, {m_bobId})));

    post(Bob1, bobsInput);
    // Input goes only to the session that granted control, so Alice2 gets nothing, and it arrives
    // unchanged.
    EXPECT_EQ(received(), to({Alice1}, bobsInput));

    post(Alice1, NotifyScreenSharingFinishedCommand(m_roomId));
    Deliveries expected = to({Alice2, Bob1, Bob2}, ScreenSharingFinishedEvent(m_roomId, m_aliceId));
    const QByteArray withdrawn = bytesOf(RemoteControlEnabledEvent(m_aliceId, m_roomId, {}));
    // Order matters here: Bob's sessions must see the empty grant list before the end of the
    // sharing. Alice2 gets only the end.
    expected[Bob1].prepend(withdrawn);
    expected[Bob2].prepend(withdrawn);
    EXPECT_EQ(received(), expected);

    // The same input that was relayed before is now dropped, which shows that the grant itself is
    // gone and not merely announced as withdrawn.
    post(Bob1, bobsInput);
    EXPECT_EQ(received(), nothing());
}

TEST_F(ScreenSharingRequestHandlersTest, RemoteControlOfAForeignRoomOrWithoutSessionGrantsNothing)
{
    EXPECT_EQ(ask(Alice1, SetRemoteControlEnabledRequest(3, m_carolsRoomId, {m_carolId})).text, QString());
    EXPECT_EQ(answerWithoutSession(SetRemoteControlEnabledRequest(4, m_roomId, {m_bobId})).text, QString());
    EXPECT_EQ(received(), nothing());

    // The empty answers above don't tell whether a grant was stored, so both users try to use one:
    // a stored grant would let their input through to Alice.
    post(Carol, RemoteUserInputEvent(m_carolsRoomId, m_carolId, m_aliceId, QByteArray("click")));
    post(Bob1, RemoteUserInputEvent(m_roomId, m_bobId, m_aliceId, QByteArray("click")));
    EXPECT_EQ(received(), nothing());
}

TEST_F(ScreenSharingRequestHandlersTest, TheEndOfASharingIsAnnouncedOnlyByAMemberOfTheRoom)
{
    post(Carol, NotifyScreenSharingFinishedCommand(m_roomId));
    EXPECT_EQ(received(), to({Carol}, ServerErrorEvent(QStringLiteral("Permission denied: UserToRoomRelation not found "
                                                                      "by userId=%1 and roomId=%2.")
                                                           .arg(m_carolId)
                                                           .arg(m_roomId))));

    // Bob has sent no frame in this test, so membership alone lets him announce the end. His other
    // session hears of it, the announcing one does not.
    post(Bob1, NotifyScreenSharingFinishedCommand(m_roomId));
    EXPECT_EQ(received(), to({Alice1, Alice2, Bob2}, ScreenSharingFinishedEvent(m_roomId, m_bobId)));
}
