/*
 * Sends call requests from the fixture's clients through the server and checks three things after
 * each: the direct answer, the events that reached the other sessions, and the call manager's own
 * list. received() hands over what has arrived since it was last read, so each comparison covers
 * just the steps before it, and the order of ask and received matters. Tests of a running call
 * first let startAlicesCallToBob ring Bob and then read the outcome with callState. Where the
 * permission checker is bypassed, the refusals that remain come from the call manager itself.
 */
#include "RealTimeRequestFixture.h"
#include "calls/CallManager.h"
#include "messages/calls/AcceptCallRequest.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/EndCallRequest.h"
#include "messages/calls/IncomingCallEvent.h"
#include "messages/diagnostics/StartCallRequest.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QByteArray kCallId("call-1");

class CallRequestHandlersTest : public RealTimeRequestFixture
{
protected:
    const QList<Call> &calls() { return m_fixture.server().callManager()->calls(); }

    // Alice's first session rings Bob, whose two sessions hear it.
    void startAlicesCallToBob()
    {
        // A failed ASSERT leaves just this helper, and the calling test goes on. Comparing
        // received() here also uses up the ringing events, so the test's next comparison starts
        // empty.
        ASSERT_EQ(ask(Alice1, StartCallRequest(1, kCallId, m_roomId, m_bobId)).text, QString());
        ASSERT_EQ(received(), to({Bob1, Bob2}, IncomingCallEvent(kCallId, m_roomId, m_aliceId)));
    }

    // Looks at the first call alone, so it fits tests with a single call. An empty list counts as
    // Ended, which means a removed call and one kept in its ended state look the same here.
    CallState callState() { return calls().isEmpty() ? CallState::Ended : calls().first().state(); }
};

} // namespace

TEST_F(CallRequestHandlersTest, StartCallRingsTheCalleesSessionsOrSaysWhyNot)
{
    const QString noConnection = QStringLiteral("No network connection to the callee");
    const QString calleeNotInRoom = QStringLiteral("Permission denied: UserToRoomRelation not found by userId=%1 "
                                                   "and roomId=%2.")
                                        .arg(m_carolId)
                                        .arg(m_roomId);
    struct Row
    {
        // Doubles as the call id of the row's request, so names must differ between rows, and the
        // first row's expected event has to repeat its name.
        const char *name;
        qint64 calleeUserId;
        qint64 roomId;
        bool isCheckerBypassed;
        QString answer;
        Deliveries deliveries;
        // A running total over the rows, since refused calls add nothing: 1 after Bob, still 1
        // after Erin, 2 once Dave's phone is rung by push.
        qsizetype callCount;
        QStringList pushes = {};
    };
    // The order counts. callCount builds on the rows before, and the two rows past the checker
    // stand last because the loop does not take grantEverything back. Those two show that the call
    // manager itself finds no connection when caller and callee do not share the room.
    const Row rows[] = {
        {"a connected callee", m_bobId, m_roomId, false, QString(),
         to({Bob1, Bob2}, IncomingCallEvent(QByteArray("a connected callee"), m_roomId, m_aliceId)), 1},
        {"a callee without sessions", m_erinId, m_roomId, false, noConnection, nothing(), 1},
        {"a mobile callee without connection", m_daveId, m_roomId, false, QString(), nothing(), 2,
         {QStringLiteral("call")}},
        {"a callee outside the room", m_carolId, m_roomId, false, calleeNotInRoom, nothing(), 2},
        {"a room the caller is not in", m_carolId, m_carolsRoomId, false, QStringLiteral("Permission denied."),
         nothing(), 2},
        {"a callee outside the room past the checker", m_carolId, m_roomId, true, noConnection, nothing(), 2},
        {"a room of neither past the checker", m_bobId, m_carolsRoomId, true, noConnection, nothing(), 2},
    };
    qint32 requestId = 10;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder keeps the pushes of earlier rows, so the row's own are those from this
        // position on.
        const qsizetype pushesBefore = m_fixture.recordedPushNotifications().size();
        if (row.isCheckerBypassed)
            grantEverything();
        const ProcessingAnswer answer =
            ask(Alice1, StartCallRequest(++requestId, QByteArray(row.name), row.roomId, row.calleeUserId));
        EXPECT_EQ(answer, (ProcessingAnswer{NetworkMessageType::StartCallResponse, row.answer, requestId}));
        EXPECT_EQ(received(), row.deliveries);
        EXPECT_EQ(calls().size(), row.callCount);
        EXPECT_EQ(m_fixture.recordedPushNotifications().mid(pushesBefore), row.pushes);
    }
}

TEST_F(CallRequestHandlersTest, AnEndedSessionStartsNoCall)
{
    EXPECT_EQ(answerWithoutSession(StartCallRequest(3, kCallId, m_roomId, m_bobId)).text,
              QStringLiteral("Session not found"));
    EXPECT_EQ(received(), nothing());
    EXPECT_TRUE(calls().isEmpty());

    // The spy is connected before the deletion is requested, and deleteLater acts only when the
    // event loop runs, which happens inside wait; the signal therefore cannot be missed.
    const QPointer<UserSession> ended = session(Alice2);
    QSignalSpy destroyed(ended, &QObject::destroyed);
    ended->deleteLater();
    ASSERT_TRUE(destroyed.wait());
    // Its connection is closed with it; Alice's other session hears of the end.
    EXPECT_TRUE(m_clients[Alice2].peer->waitForClosed());
    // Throws away the events about the ended session, so that the next read shows that nothing
    // about a call follows.
    received();
    EXPECT_EQ(received(), nothing());
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(CallRequestHandlersTest, TheCalleeAcceptsAndThenEndsTheCall)
{
    startAlicesCallToBob();

    EXPECT_EQ(ask(Bob2, AcceptCallRequest(5, kCallId)),
              (ProcessingAnswer{NetworkMessageType::AcceptCallResponse, QString(), 5}));
    // to() builds the deliveries of one event, so Bob1's different event is appended by hand.
    // Alice2 gets nothing, as the call belongs to the session that started it, and Bob2 gets just
    // its answer.
    Deliveries expected = to({Alice1}, CallAcceptedEvent(kCallId));
    expected[Bob1].append(bytesOf(CallEndedEvent(kCallId, CallEndReason::AnsweredElsewhere)));
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(callState(), CallState::Accepted);

    EXPECT_EQ(ask(Bob2, EndCallRequest(6, kCallId)),
              (ProcessingAnswer{NetworkMessageType::EndCallResponse, QString(), 6}));
    // Bob1 is not told again: for that session the call was over when Bob2 answered.
    EXPECT_EQ(received(), to({Alice1}, CallEndedEvent(kCallId, CallEndReason::RemoteEnded)));
    EXPECT_EQ(callState(), CallState::Ended);
}

TEST_F(CallRequestHandlersTest, OnlyTheCalleeAcceptsAndOnlyAPartyEnds)
{
    const QString lost = QStringLiteral("Network connection to the caller was lost");
    startAlicesCallToBob();
    // Past the checker too: the call manager alone refuses them.
    for (const bool isCheckerBypassed : {false, true}) {
        SCOPED_TRACE(isCheckerBypassed ? "past the checker" : "through the checker");
        if (isCheckerBypassed)
            grantEverything();
        // Carol has no part in the call, and Alice2 belongs to the caller, so neither can accept.
        EXPECT_EQ(ask(Carol, AcceptCallRequest(7, kCallId)).text, lost);
        EXPECT_EQ(ask(Alice2, AcceptCallRequest(8, kCallId)).text, lost);
        // Ending as an outsider is answered without an error text, so the answer does not show the
        // refusal; the missing events and the state that is still Ringing do.
        EXPECT_EQ(ask(Carol, EndCallRequest(9, kCallId)),
                  (ProcessingAnswer{NetworkMessageType::EndCallResponse, QString(), 9}));
        EXPECT_EQ(received(), nothing());
        EXPECT_EQ(callState(), CallState::Ringing);
    }
}

TEST_F(CallRequestHandlersTest, TheCallerCancelsARingingCall)
{
    startAlicesCallToBob();
    EXPECT_EQ(ask(Alice1, EndCallRequest(5, kCallId)).text, QString());
    // No session had answered yet, so both of Bob's hear it, and with Canceled rather than the
    // RemoteEnded of an accepted call.
    EXPECT_EQ(received(), to({Bob1, Bob2}, CallEndedEvent(kCallId, CallEndReason::Canceled)));
    EXPECT_EQ(callState(), CallState::Ended);
}

TEST_F(CallRequestHandlersTest, UnknownCallsAndEndedSessionsChangeNothing)
{
    startAlicesCallToBob();
    const QString lost = QStringLiteral("Network connection to the caller was lost");

    // Accepting an unknown call is an error, while ending one is answered with an empty text, as
    // if it were already over.
    EXPECT_EQ(ask(Bob1, AcceptCallRequest(5, QByteArray("unknown"))),
              (ProcessingAnswer{NetworkMessageType::AcceptCallResponse, lost, 5}));
    EXPECT_EQ(ask(Bob1, EndCallRequest(6, QByteArray("unknown"))),
              (ProcessingAnswer{NetworkMessageType::EndCallResponse, QString(), 6}));
    // The id is that of the ringing call, yet the text is empty, unlike the "Session not found" of
    // a start request. Only the state below shows that the call was not accepted.
    EXPECT_EQ(answerWithoutSession(AcceptCallRequest(7, kCallId)),
              (ProcessingAnswer{NetworkMessageType::AcceptCallResponse, QString(), 7}));
    EXPECT_EQ(answerWithoutSession(EndCallRequest(8, kCallId)),
              (ProcessingAnswer{NetworkMessageType::EndCallResponse, QString(), 8}));
    EXPECT_EQ(received(), nothing());
    EXPECT_EQ(callState(), CallState::Ringing);
}
