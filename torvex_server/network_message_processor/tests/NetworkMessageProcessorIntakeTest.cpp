/*
 * Sends one message per table row through the processor and checks both its answer and that
 * nothing else happened. A row pairs a message builder with a connection, logged in or not, and
 * names an outcome that expectedAnswer turns into a type, a text and a request id. The order
 * inside the test matters: the decider goes in first, then the client connects and its pending
 * traffic is drained, and only then are the state snapshot and the event spy taken. That way the
 * later comparisons cover the request alone and not the set-up.
 */
#include "NetworkMessageProcessor.h"

#include "Engine.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

enum class Binding { Unbound, Bound };

// Names outcomes instead of holding their texts, because some texts contain the message itself,
// which exists only once the test has built it. expectedAnswer does the translation.
enum class Answer { PingResponse, LoginFirst, Unhandled, ErrorResponse, ErrorEvent, SnapshotSenderRefused,
                    CheckerRefusal };

// Grants everything but the two room-pin and presence requests, which it denies with one reason.
const QString kDenialReason = QStringLiteral("Not yours");

struct IntakeCase
{
    const char *name;
    // Takes the sender's id because the user is created inside the test, so a static table cannot
    // hold it. Builders that don't depend on the sender ignore the argument.
    std::unique_ptr<NetworkMessage> (*message)(qint64 senderUserId);
    Binding binding;
    Answer answer;
    // The decider stays out: the permission checker decides.
    bool usesChecker = false;
};

// The first argument, 7, is the request id. The request builders share it, and expectedAnswer
// expects it back wherever a real response is due.
std::unique_ptr<NetworkMessage> ping(qint64)
{
    return std::make_unique<client_server_protocol::PingRequest>(7, 1234, 5);
}

std::unique_ptr<NetworkMessage> invite(qint64)
{
    return std::make_unique<client_server_protocol::SendInviteRequest>(7, 1, 2);
}

std::unique_ptr<NetworkMessage> pinRoom(qint64)
{
    return std::make_unique<client_server_protocol::SetRoomPinnedRequest>(7, 1, true);
}

std::unique_ptr<NetworkMessage> presenceStatuses(qint64)
{
    return std::make_unique<client_server_protocol::PresenceStatusesRequest>(7, QList<qint64>{1, 2});
}

// The id is one above the logged-in user's, so it can't match the session and the relay has to
// refuse it. With user 1 the broadcast claims user 2.
std::unique_ptr<NetworkMessage> snapshotOfAnotherUser(qint64 senderUserId)
{
    return std::make_unique<client_server_protocol::CameraSnapshotBroadcast>(senderUserId + 1, QByteArray("jpeg"));
}

std::unique_ptr<NetworkMessage> serverOnlyEvent(qint64)
{
    return std::make_unique<client_server_protocol::DataSyncRequiredEvent>(false);
}

std::unique_ptr<NetworkMessage> serverErrorEvent(qint64)
{
    return std::make_unique<client_server_protocol::ServerErrorEvent>(QStringLiteral("from a client"));
}

// Each kind of message on each kind of connection. Before login every message but the pre-login ones is refused
// alike.
const IntakeCase kIntakeCases[] = {
    {"PreLoginUnbound", &ping, Binding::Unbound, Answer::PingResponse},
    {"PreLoginBound", &ping, Binding::Bound, Answer::PingResponse},
    {"GrantedWithoutHandlerUnbound", &invite, Binding::Unbound, Answer::LoginFirst},
    {"GrantedWithoutHandlerBound", &invite, Binding::Bound, Answer::Unhandled},
    {"DeniedWithResponseTypeUnbound", &pinRoom, Binding::Unbound, Answer::LoginFirst},
    {"DeniedWithResponseTypeBound", &pinRoom, Binding::Bound, Answer::ErrorResponse},
    {"DeniedWithoutResponseTypeUnbound", &presenceStatuses, Binding::Unbound, Answer::LoginFirst},
    {"DeniedWithoutResponseTypeBound", &presenceStatuses, Binding::Bound, Answer::ErrorEvent},
    {"RelayUnbound", &snapshotOfAnotherUser, Binding::Unbound, Answer::LoginFirst},
    {"RelayBound", &snapshotOfAnotherUser, Binding::Bound, Answer::SnapshotSenderRefused},
    {"UnhandledEventUnbound", &serverOnlyEvent, Binding::Unbound, Answer::LoginFirst},
    {"UnhandledEventBound", &serverOnlyEvent, Binding::Bound, Answer::Unhandled},
    {"ClientServerErrorEventUnbound", &serverErrorEvent, Binding::Unbound, Answer::LoginFirst, true},
    {"ClientServerErrorEventBound", &serverErrorEvent, Binding::Bound, Answer::CheckerRefusal, true},
};

// The message must be the one that was sent: the login refusal and the checker's refusal quote its
// toString(), and the unhandled answer quotes its type number.
ProcessingAnswer expectedAnswer(Answer answer, const NetworkMessage &message)
{
    // Adds the prefix and a closing dot around the reason, giving "Permission denied: Not yours."
    // in both denial outcomes.
    const QString denial = QStringLiteral("Permission denied: ") + kDenialReason + QLatin1Char('.');
    switch (answer) {
    case Answer::PingResponse:
        return {NetworkMessageType::PingResponse, QString(), 7};
    case Answer::LoginFirst:
        return {NetworkMessageType::ServerErrorEvent,
                QStringLiteral("You need to login first to perform this action: ") + message.toString()};
    case Answer::Unhandled:
        return {NetworkMessageType::ServerErrorEvent,
                QStringLiteral("Unhandled case: ") + QString::number(message.type().value())};
    case Answer::ErrorResponse:
        return {NetworkMessageType::SetRoomPinnedResponse, denial, 7};
    case Answer::ErrorEvent:
        // Same text as the response form, but without request id 7, since an event is not tied to
        // a request.
        return {NetworkMessageType::ServerErrorEvent, denial};
    case Answer::SnapshotSenderRefused:
        return {NetworkMessageType::ServerErrorEvent, QStringLiteral("session->userId() != broadcast.userId()")};
    case Answer::CheckerRefusal:
        return {NetworkMessageType::ServerErrorEvent,
                QStringLiteral("Permission denied: PermissionManager: Unexpected NetworkMessage: ")
                    + message.toString() + QLatin1Char('.')};
    }
    return {};
}

class NetworkMessageProcessorIntakeTest : public testing::TestWithParam<IntakeCase>
{
protected:
    // GoogleTest builds a new test object per row, so users, sessions and the installed decider
    // don't carry over between rows.
    RequestProcessingFixture m_fixture;
};

} // namespace

TEST_P(NetworkMessageProcessorIntakeTest, AnswersEachKindOnEachConnectionAndChangesNothing)
{
    const IntakeCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = m_fixture.addUser(QStringLiteral("alice"));
    int decisions = 0;
    if (!row.usesChecker) {
        m_fixture.processor().setPermissionDecider([&decisions](const NetworkMessage &message, qint64) {
            ++decisions;
            // One of the denied types has a response that can carry an error and the other has
            // not, so the same reason is seen travelling both ways.
            const bool isDenied = message.type() == NetworkMessageType::SetRoomPinnedRequest
                               || message.type() == NetworkMessageType::PresenceStatusesRequest;
            return isDenied ? Permission(false, kDenialReason) : Permission(true, QString());
        });
    }
    ProcessingClient client =
        row.binding == Binding::Unbound ? m_fixture.connect() : m_fixture.connectAs(userId);
    ASSERT_TRUE(client.peer);
    // Clears itself if the session is destroyed, so the check at the end doesn't read a dangling
    // pointer.
    QPointer<UserSession> session = client.session;
    // Past every deferred announcement of the set-up, so that only the answer is left to come.
    ServerTestClock &clock = m_fixture.clock();
    // The step also moves now away from the time of the login. Without it a session that was not
    // touched could still show a last access equal to now.
    clock.tickAt(clock.offset() + 1000);
    m_fixture.drain(*client.peer);
    const QString snapshotBefore = m_fixture.snapshot();
    QSignalSpy engineEvents(&m_fixture.engine(), &Engine::engineEvent);

    // Kept until after the request because the expected text is computed from the same object.
    const std::unique_ptr<NetworkMessage> message = row.message(userId);
    const ProcessingAnswer answer = ProcessingAnswer::of(m_fixture.request(*client.peer, *message));

    EXPECT_EQ(answer, expectedAnswer(row.answer, *message));
    EXPECT_TRUE(m_fixture.receivesNothingElse(*client.peer));
    EXPECT_EQ(m_fixture.snapshot(), snapshotBefore);
    EXPECT_EQ(engineEvents.count(), 0);
    // Only a bound connection's message past the pre-login ones touches the session and is checked.
    const bool isChecked = row.binding == Binding::Bound && row.answer != Answer::PingResponse;
    // RelayBound expects 1 even though it ends in a refusal: permission is granted first, and the
    // sender comparison fails afterwards. ClientServerErrorEventBound expects 0, as its decision
    // comes from the checker, which this counter doesn't see.
    EXPECT_EQ(decisions, isChecked && !row.usesChecker ? 1 : 0);
    if (row.binding == Binding::Bound)
        EXPECT_EQ(session->expirer()->lastAccessTimeUtcInMillis() == clock.utcNow(), isChecked);
    else
        EXPECT_TRUE(session.isNull());
}

// rowName supplies the test name suffix, so row names have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkMessageProcessorIntakeTest, testing::ValuesIn(kIntakeCases),
                         rowName<IntakeCase>);
