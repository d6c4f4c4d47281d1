/*
 * Drives a CallManager with fake services and a clock moved by hand, then compares what was
 * delivered, pushed, logged and kept with expected text. The call transitions are table rows, each
 * with its sessions, its steps and the three lists to expect, and one parameterized test plays
 * them all. Separate tests cover the time limit of ringing calls and the exact form of the log
 * lines. All of them build their world through CallManagerFixture, which picks sessions by short
 * names from a shared catalog.
 */
#include "FakeServerServices.h"
#include "LogCapture.h"
#include "ServerTestClock.h"

#include "calls/CallManager.h"
#include "core/UserSessionIdHash.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr qint64 SharedRoomId = 10;
// A call from user 1 to user 2 in this room must fail because of the callee, and one from user 2
// to user 3 because of the caller.
constexpr qint64 RoomWithoutCalleeId = 11;
constexpr qint64 CallerUserId = 1;
constexpr qint64 CalleeUserId = 2;

// A device that a test can bring in by name. The same name stands for the session in the steps and
// in the expected texts, where "B1 <- ..." means an event delivered to B1.
struct CatalogSession
{
    const char *name;
    qint64 userId;
    // False gives a session that exists but has no connection, so an incoming call can reach it
    // only by a push.
    bool isConnected;
    ClientType::Value clientType;
    // Which of the two tokens serves for a call push depends on the client type: the rows expect
    // android-token for BM but ios-voip for BI. D1 is an Android session with a VoIP token only
    // and therefore cannot be called.
    const char *clientDeviceToken;
    const char *voIpDeviceToken;
};

// Users 1 (caller) and 2 (callee) with their devices, user 3 beside them, user 4 reachable by nothing useful
// and user 5 without any session. Users 1 to 5 are in room 10; only 1 and 3 in room 11.
const CatalogSession callTestSessions[] = {
    {"A1", 1, true, ClientType::Windows, "", ""},
    {"A2", 1, true, ClientType::Windows, "", ""},
    {"B1", 2, true, ClientType::Windows, "", ""},
    {"B2", 2, true, ClientType::LinuxDesktop, "", ""},
    {"BM", 2, false, ClientType::Android, "android-token", "android-voip"},
    {"BI", 2, false, ClientType::iOS, "ios-client", "ios-voip"},
    {"BN", 2, false, ClientType::Windows, "", ""},
    {"C1", 3, true, ClientType::Windows, "", ""},
    {"D1", 4, false, ClientType::Android, "", "voip-only"},
};

// Start, Accept and End are requests to the manager. Disconnect and Tick change its surroundings
// instead, the connections and the time.
enum class CallAction { Start, Accept, End, Disconnect, Tick };

// The helpers below fill this by position, so the order of the fields matters to them. Fields left
// out keep the defaults given here.
struct CallStep
{
    CallAction action;
    const char *session = "";
    qint64 calleeUserId = CalleeUserId;
    qint64 roomId = SharedRoomId;
    // Compared only for Start and Accept, the two actions whose manager call returns a result.
    bool expectedResult = true;
    // Shared by the steps unless an accept names another id, which is how the row with duplicate
    // ids gets two calls named c1.
    const char *callId = "c1";
};

// Takes no call id, so every call started by a row is c1.
CallStep callStartStep(const char *session, qint64 calleeUserId, bool expected, qint64 roomId = SharedRoomId)
{
    return {CallAction::Start, session, calleeUserId, roomId, expected};
}
// The callee and the room stay 0 because an accept passes only the session and the call id to the
// manager.
CallStep callAcceptStep(const char *session, bool expected, const char *callId = "c1")
{
    return {CallAction::Accept, session, 0, 0, expected, callId};
}
// Has no expected result to give: the effect of an end shows only in the deliveries and in the
// remaining calls.
CallStep callEndStep(const char *session)
{
    return {CallAction::End, session};
}
CallStep callDisconnectStep(const char *session)
{
    return {CallAction::Disconnect, session};
}
CallStep callTickStep()
{
    return {CallAction::Tick};
}

// A scenario and its complete outcome. The three lists are compared whole, so an unexpected extra
// entry or a different order fails the row as much as an absent one.
struct CallRow
{
    const char *name;
    // Created in this order, and an event that goes to several callee sessions is expected in the
    // same order.
    std::vector<const char *> sessions;
    std::vector<CallStep> steps;
    QStringList deliveries;
    QStringList pushes;
    // What the manager still holds after the last step. An ended call stays listed as Ended until
    // a tick removes it, so a row without a tick has to expect it here.
    QStringList calls;
};

// Gives a call as one line, such as "c1 A1->2 Accepted B1": the call id, the session of the
// caller, the user id of the callee and the state, then the session that answered if there is one.
QString describeCall(const Call &call)
{
    QString text = QStringLiteral("%1 %2->%3 %4")
                       .arg(QString::fromUtf8(call.callId()),
                            FakeServerServices::sessionNameOf(call.caller().m_userSessionId))
                       .arg(call.callee().m_userId)
                       .arg(call.state().name());
    // A ringing call has no callee session yet, as it rings at all of them. Once set by an accept
    // the session stays, so a call that ended after being answered reads "c1 A1->2 Ended B2".
    if (!call.callee().m_userSessionId.isEmpty())
        text += QLatin1Char(' ') + FakeServerServices::sessionNameOf(call.callee().m_userSessionId);
    return text;
}

class CallManagerFixture
{
public:
    explicit CallManagerFixture(const std::vector<const char *> &sessionNames)
    {
        // User 5 is in the room too, so the refusal of a call to user 5 comes from having no
        // session and not from the room.
        for (const qint64 userId : {1, 2, 3, 4, 5})
            services.relateUserToRoom(userId, SharedRoomId);
        services.relateUserToRoom(CallerUserId, RoomWithoutCalleeId);
        services.relateUserToRoom(3, RoomWithoutCalleeId);
        // The outer loop follows the wanted names, so the sessions are created in the order of the
        // row and not of the catalog. A name that the catalog lacks adds nothing and raises no
        // error, so a typing mistake shows up only in the results.
        for (const char *name : sessionNames) {
            for (const CatalogSession &entry : callTestSessions) {
                if (qstrcmp(entry.name, name) == 0) {
                    services.addSession(QString::fromLatin1(name), entry.userId, entry.isConnected,
                                        entry.clientType, QString::fromLatin1(entry.clientDeviceToken),
                                        QString::fromLatin1(entry.voIpDeviceToken));
                }
            }
        }
    }

    // Looks the session up anew on each call. This works for a disconnected session as well: one
    // timer test still reads the id of A1 after its connection is gone.
    UserSessionView session(const char *name) const
    {
        return services.userSessionById(FakeServerServices::sessionIdOf(QString::fromLatin1(name)));
    }

    // Keeps the order of the manager's own list, in which the call started first comes first.
    QStringList calls() const
    {
        QStringList texts;
        for (const Call &call : manager.calls())
            texts.append(describeCall(call));
        return texts;
    }

    // Runs the step; returns the result of the manager's call where it has one.
    std::optional<bool> run(const CallStep &step)
    {
        const QByteArray callId(step.callId);
        switch (step.action) {
        case CallAction::Start:
            return manager.startCall(session(step.session), callId, step.roomId, step.calleeUserId);
        case CallAction::Accept:
            return manager.acceptCall(session(step.session), callId);
        case CallAction::End:
            manager.endCall(session(step.session), callId);
            break;
        case CallAction::Disconnect:
            // The manager is not called here. The steps that follow show how it copes with the
            // lost connection.
            services.disconnectSession(QString::fromLatin1(step.session));
            break;
        case CallAction::Tick:
            // tickAt takes a point in time, not a step, hence the addition. One second is far
            // below the limit for ringing, so in the rows a tick only clears calls that have
            // already ended.
            clock.tickAt(clock.offset() + 1000);
            break;
        }
        return std::nullopt;
    }

    // Members are built in this order and destroyed in reverse. The manager is given the address
    // of the services, so it has to come after them.
    ServerTestClock clock;
    FakeServerServices services;
    CallManager manager{&services};
};

class CallTransitionTest : public testing::TestWithParam<CallRow>
{
};

TEST_P(CallTransitionTest, SendsTheEventsOfEachTransitionToTheRightSessions)
{
    const CallRow &row = GetParam();
    // Declared before the fixture, so it is still there while the fixture is being destroyed.
    LogCapture logs;
    CallManagerFixture fixture(row.sessions);
    for (size_t index = 0; index < row.steps.size(); ++index) {
        const CallStep &step = row.steps[index];
        const std::optional<bool> result = fixture.run(step);
        // A step without a result has nothing to compare. A wrong result does not stop the row, so
        // the lists below are still compared and show what else went differently.
        if (result) {
            EXPECT_EQ(*result, step.expectedResult) << "step " << index;
        }
    }
    // The records run from the first step to the last and are not cleared in between, so each row
    // must also list the events of its start step.
    EXPECT_EQ(fixture.services.deliveries(), row.deliveries);
    EXPECT_EQ(fixture.services.pushes(), row.pushes);
    EXPECT_EQ(fixture.calls(), row.calls);
}

// Each row gives name, sessions, steps, deliveries, pushes and remaining calls. In the decline
// row, A1 starts c1, which reaches B1 and B2 as events and BM as a push. B1 then ends it: B2 hears
// DeclinedElsewhere, A1 hears Declined, and A2 hears nothing because it did not start the call. In
// the row with duplicate ids, the accept and the end both meet the first c1, in which C1 has no
// part, so the end changes nothing and the second c1 goes on ringing.
INSTANTIATE_TEST_SUITE_P(
    Rows, CallTransitionTest,
    testing::Values(
        CallRow{"CalleeWithoutSessionIsNotCalled", {"A1"}, {callStartStep("A1", 5, false)}, {}, {}, {}},
        CallRow{"CalleeWithOnlyAnUnconnectedSessionWithoutCallTokenIsNotCalled",
                {"A1", "D1"},
                {callStartStep("A1", 4, false)},
                {},
                {},
                {}},
        CallRow{"ConnectedSessionsGetTheEventAndUnconnectedDevicesAPushOnTheirCallToken",
                {"A1", "B1", "BM", "BI", "BN"},
                {callStartStep("A1", CalleeUserId, true)},
                {"B1 <- Incoming(c1, room 10, caller 1)"},
                {"BM <- push c1 android-token", "BI <- push c1 ios-voip"},
                {"c1 A1->2 Ringing"}},
        CallRow{"APushAloneRegistersTheCall",
                {"A1", "BM"},
                {callStartStep("A1", CalleeUserId, true)},
                {},
                {"BM <- push c1 android-token"},
                {"c1 A1->2 Ringing"}},
        CallRow{"SelfCallRingsEverySessionOfTheUserTheCallersToo",
                {"A1", "A2"},
                {callStartStep("A1", CallerUserId, true)},
                {"A1 <- Incoming(c1, room 10, caller 1)", "A2 <- Incoming(c1, room 10, caller 1)"},
                {},
                {"c1 A1->1 Ringing"}},
        CallRow{"SecondAcceptYieldsTrueAndSendsNothing",
                {"A1", "B1", "B2"},
                {callStartStep("A1", CalleeUserId, true), callAcceptStep("B1", true), callAcceptStep("B2", true)},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B2 <- Incoming(c1, room 10, caller 1)",
                 "A1 <- Accepted(c1)", "B2 <- Ended(c1, AnsweredElsewhere)"},
                {},
                {"c1 A1->2 Accepted B1"}},
        CallRow{"AcceptAfterTheCallerLostItsConnectionEndsSilentlyAndTheTickRemovesIt",
                {"A1", "B1", "B2"},
                {callStartStep("A1", CalleeUserId, true), callDisconnectStep("A1"), callAcceptStep("B1", false),
                 callAcceptStep("B2", false), callTickStep()},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B2 <- Incoming(c1, room 10, caller 1)"},
                {},
                {}},
        CallRow{"DeclineTellsTheOtherCalleeSessionsThenTheCaller",
                {"A1", "A2", "B1", "B2", "BM"},
                {callStartStep("A1", CalleeUserId, true), callEndStep("B1")},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B2 <- Incoming(c1, room 10, caller 1)",
                 "B2 <- Ended(c1, DeclinedElsewhere)", "A1 <- Ended(c1, Declined)"},
                {"BM <- push c1 android-token"},
                {"c1 A1->2 Ended"}},
        CallRow{"CancelByAnotherSessionOfTheCallerTellsEveryCalleeSession",
                {"A1", "A2", "B1", "B2"},
                {callStartStep("A1", CalleeUserId, true), callEndStep("A2")},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B2 <- Incoming(c1, room 10, caller 1)",
                 "B1 <- Ended(c1, Canceled)", "B2 <- Ended(c1, Canceled)"},
                {},
                {"c1 A1->2 Ended"}},
        CallRow{"CallerEndingAnAcceptedCallTellsOnlyTheAnsweringSession",
                {"A1", "B1", "B2"},
                {callStartStep("A1", CalleeUserId, true), callAcceptStep("B2", true), callEndStep("A1")},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B2 <- Incoming(c1, room 10, caller 1)",
                 "A1 <- Accepted(c1)", "B1 <- Ended(c1, AnsweredElsewhere)", "B2 <- Ended(c1, RemoteEnded)"},
                {},
                {"c1 A1->2 Ended B2"}},
        CallRow{"CalleeEndingAnAcceptedCallTellsTheCaller",
                {"A1", "A2", "B1"},
                {callStartStep("A1", CalleeUserId, true), callAcceptStep("B1", true), callEndStep("B1")},
                {"B1 <- Incoming(c1, room 10, caller 1)", "A1 <- Accepted(c1)", "A1 <- Ended(c1, RemoteEnded)"},
                {},
                {"c1 A1->2 Ended B1"}},
        CallRow{"EndingTwiceSendsNothingMoreBeforeOrAfterTheTick",
                {"A1", "B1"},
                {callStartStep("A1", CalleeUserId, true), callEndStep("A1"), callEndStep("A1"), callTickStep(),
                 callEndStep("A1"), callAcceptStep("B1", false)},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B1 <- Ended(c1, Canceled)"},
                {},
                {}},
        CallRow{"DuplicateCallIdsApplyToTheFirstCall",
                {"A1", "C1", "B1"},
                {callStartStep("A1", CalleeUserId, true), callStartStep("C1", CalleeUserId, true),
                 callAcceptStep("B1", true), callEndStep("C1")},
                {"B1 <- Incoming(c1, room 10, caller 1)", "B1 <- Incoming(c1, room 10, caller 3)",
                 "A1 <- Accepted(c1)"},
                {},
                {"c1 A1->2 Accepted B1", "c1 C1->2 Ringing"}},
        CallRow{"ARoomNotSharedByCallerAndCalleeRefusesTheCall",
                {"A1", "B1"},
                {callStartStep("A1", CalleeUserId, false, RoomWithoutCalleeId)},
                {},
                {},
                {}},
        CallRow{"ACallerOutsideTheRoomIsRefused",
                {"B1", "C1"},
                {callStartStep("B1", 3, false, RoomWithoutCalleeId)},
                {},
                {},
                {}},
        CallRow{"OnlyTheCalleeUserAcceptsAndOnlyParticipantsEnd",
                {"A1", "B1", "C1"},
                {callStartStep("A1", CalleeUserId, true), callAcceptStep("C1", false), callAcceptStep("A1", false),
                 callEndStep("C1"), callAcceptStep("B1", false, "unknown")},
                {"B1 <- Incoming(c1, room 10, caller 1)"},
                {},
                {"c1 A1->2 Ringing"}}),
    rowName<CallRow>);

// Puts three calls on one time line: "old" and "accepted" start together and "young" starts once
// the clock stands at 1. The ticks then show that age ends a ringing call only, and only beyond
// the limit.
TEST(CallManagerTimerTest, RingingEndsOnlyWhenMoreThanSixtySecondsOldAndAcceptedCallsStay)
{
    CallManagerFixture fixture({"A1", "B1", "B2", "C1"});
    ASSERT_TRUE(fixture.manager.startCall(fixture.session("A1"), "old", SharedRoomId, CalleeUserId));
    ASSERT_TRUE(fixture.manager.startCall(fixture.session("C1"), "accepted", SharedRoomId, CalleeUserId));
    ASSERT_TRUE(fixture.manager.acceptCall(fixture.session("B1"), "accepted"));
    fixture.clock.setTime(1);
    ASSERT_TRUE(fixture.manager.startCall(fixture.session("C1"), "young", SharedRoomId, CalleeUserId));
    // Drops the events of the preparation, so the next comparison sees only what the tick sends.
    fixture.services.clearRecords();

    // At this tick "young" is 60001 - 1 = 60000 ms old, exactly at the limit, and must go on
    // ringing. The earlier "old" is past it.
    fixture.clock.tickAt(60'001);
    EXPECT_EQ(fixture.services.deliveries(),
              (QStringList{"A1 <- Ended(old, Unanswered)", "B1 <- Ended(old, Unanswered)",
                           "B2 <- Ended(old, Unanswered)"}));
    // The call that timed out is gone after the same tick, without staying listed as Ended. The
    // accepted one was started along with it and remains.
    EXPECT_EQ(fixture.calls(), (QStringList{"accepted C1->2 Accepted B1", "young C1->2 Ringing"}));

    fixture.services.clearRecords();
    // An hour on the clock is long past the limit for "young", while the answered call still
    // stays.
    fixture.clock.tickAt(3'600'000);
    EXPECT_EQ(fixture.services.deliveries(),
              (QStringList{"C1 <- Ended(young, Unanswered)", "B1 <- Ended(young, Unanswered)",
                           "B2 <- Ended(young, Unanswered)"}));
    EXPECT_EQ(fixture.calls(), (QStringList{"accepted C1->2 Accepted B1"}));
}

// The sessions change between the start and the timeout, which shows that the receivers of the end
// are looked up when it happens and not remembered from the start.
TEST(CallManagerTimerTest, UnansweredGoesToTheCalleeSessionsOfTheMomentAndAWarningStandsForTheLostCaller)
{
    LogCapture logs;
    CallManagerFixture fixture({"A1", "B1"});
    ASSERT_TRUE(fixture.manager.startCall(fixture.session("A1"), "c1", SharedRoomId, CalleeUserId));
    // Losing the caller does not end the call by itself: it keeps ringing until the tick finds it
    // too old.
    fixture.services.disconnectSession(QStringLiteral("A1"));
    // B2 arrives after the start and never got the incoming call event, yet it must be told of the
    // end.
    fixture.services.addSession(QStringLiteral("B2"), CalleeUserId, true);
    fixture.services.clearRecords();

    fixture.clock.tickAt(61'000);
    EXPECT_EQ(fixture.services.deliveries(),
              (QStringList{"B1 <- Ended(c1, Unanswered)", "B2 <- Ended(c1, Unanswered)"}));
    // The hash is worked out from the session id with the protocol's function, so the test does
    // not depend on the hash held by the session view.
    const QString callerHash =
        QString::fromLatin1(client_server_protocol::calcUserSessionIdHash(fixture.session("A1").userSessionId())
                                .toHex());
    // 6331 is the call id c1 in hex, as the character c is 63 and the character 1 is 31. The text
    // is matched with its line breaks and double spaces.
    EXPECT_TRUE(logs.contains(QtWarningMsg, QStringLiteral("Unable to send CallEndedEvent (connection not found)\n"
                                                           "  callId:  6331\n  reason:  Unanswered\n  session: ") +
                                                callerHash + QStringLiteral("\n")))
        << logs.texts().join(QLatin1Char('\n')).toStdString();
    // The call is removed even though its caller could not be told.
    EXPECT_TRUE(fixture.calls().isEmpty());
}

// Gives the form in which the log lines name a session: the hash of its id in lower-case hex.
QString hashHexOf(const UserSessionView &session)
{
    return QString::fromLatin1(session.userSessionIdHash().toHex());
}

// Checks the debug lines of a start and an accept word for word, with two callee sessions so that
// both the answering and the other one appear.
TEST(CallManagerLogTest, LinesNameCallsInHexAndSessionsByTheHashOfTheirIds)
{
    LogCapture logs;
    CallManagerFixture fixture({"A1", "B1", "B2"});
    const UserSessionView a1 = fixture.session("A1");
    const UserSessionView b1 = fixture.session("B1");
    const UserSessionView b2 = fixture.session("B2");
    // The id holds a line feed and a byte outside ASCII, which could not be logged as plain text.
    // In hex it is 0aff, with the leading zero kept. The length is given so that the id is exactly
    // these two bytes.
    ASSERT_TRUE(fixture.manager.startCall(a1, QByteArray("\x0a\xff", 2), SharedRoomId, CalleeUserId));
    ASSERT_TRUE(fixture.manager.acceptCall(b1, QByteArray("\x0a\xff", 2)));

    // The lines follow the order of the work: the start request, one line for each callee session
    // rung, the accept request, the message to the caller, and last the end sent to the session
    // that did not answer.
    const QStringList expected = {
        QStringLiteral("Start call request received\n  callId: 0aff\n  caller: 1, session: %1\n  callee: 2\n")
            .arg(hashHexOf(a1)),
        QStringLiteral("Incoming call event sent\n  callId: 0aff\n  caller: 1, session: %1\n"
                       "  callee: 2, session: %2\n")
            .arg(hashHexOf(a1), hashHexOf(b1)),
        QStringLiteral("Incoming call event sent\n  callId: 0aff\n  caller: 1, session: %1\n"
                       "  callee: 2, session: %2\n")
            .arg(hashHexOf(a1), hashHexOf(b2)),
        QStringLiteral("Accept call request received\n  callId: 0aff\n  callee: 2, session: %1\n").arg(hashHexOf(b1)),
        QStringLiteral("Call accepted event sent\n  callId: 0aff\n  caller: 1, session: %1\n  callee: 2\n")
            .arg(hashHexOf(a1)),
        QStringLiteral("Call ended event sent\n  callId:  0aff\n  reason:  AnsweredElsewhere\n  session: %1\n")
            .arg(hashHexOf(b2)),
    };
    // Only debug lines are taken, but all of them, so one more debug line in the manager means one
    // more entry here.
    EXPECT_EQ(logs.texts(QtDebugMsg), expected);
}

// Runs through refused, declined, answered and ended calls to gather many kinds of log lines, then
// searches every line for the id of every session used. The results of the calls are ignored, as
// only the log matters.
TEST(CallManagerLogTest, NoLineHoldsASessionIdOnlyHashes)
{
    LogCapture logs;
    CallManagerFixture fixture({"A1", "A2", "B1", "B2", "BM", "C1"});
    // Refused because user 2 is not in room 11, so c1 is still unused when the next line starts
    // it.
    fixture.manager.startCall(fixture.session("A1"), "c1", RoomWithoutCalleeId, CalleeUserId);
    fixture.manager.startCall(fixture.session("A1"), "c1", SharedRoomId, CalleeUserId);
    // C1 belongs to user 3, who has no part in the call, so c1 goes on ringing and can still be
    // declined below.
    fixture.manager.endCall(fixture.session("C1"), "c1");
    fixture.manager.endCall(fixture.session("B1"), "c1");
    fixture.manager.startCall(fixture.session("A2"), "c2", SharedRoomId, CalleeUserId);
    fixture.manager.acceptCall(fixture.session("B2"), "c2");
    // The end of an answered call goes only to the session that answered, B2, so BM causes no
    // further warning here.
    fixture.manager.endCall(fixture.session("A2"), "c2");
    // Both calls have ended by now, so the tick has no unanswered call to report and adds no
    // warning.
    fixture.clock.tickAt(61'000);
    // Guards the loops below, which would pass without proving anything if no lines had been
    // captured.
    ASSERT_GE(logs.count(), 15);
    // The refused start, and BM without a connection told of the decline and of the answer elsewhere.
    EXPECT_EQ(logs.count(QtWarningMsg), 3);
    EXPECT_TRUE(logs.containsSubstring(QtWarningMsg, QStringLiteral("caller: 1\n  callee: 2\n  roomId: 11")));

    // BM is included because the manager also names sessions it could not reach.
    for (const char *name : {"A1", "A2", "B1", "B2", "BM", "C1"}) {
        const QByteArray userSessionId = fixture.session(name).userSessionId();
        for (const QString &text : logs.texts()) {
            // An id could slip into a line either as hex digits, in upper or lower case, or as its
            // raw bytes, so both forms are searched for.
            EXPECT_FALSE(text.contains(QString::fromLatin1(userSessionId.toHex()), Qt::CaseInsensitive)) << name;
            EXPECT_FALSE(text.contains(QString::fromLatin1(userSessionId))) << name;
        }
    }
}

} // namespace
