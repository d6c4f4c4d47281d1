/*
 * Covers the processor's edges apart from ordinary message intake: its invokable methods, the
 * permission check with its log line, and what a client gets when that check throws. Most of it
 * swaps the permission decider for a lambda, so the outcome of the check is chosen by the test and
 * not by stored data. The log capture starts after the set-up, so that only the lines of the call
 * under test are compared.
 */
#include "NetworkMessageProcessor.h"

#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "StorageException.h"
#include "messages/connection/PingRequest.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/rooms/SetRoomPinnedRequest.h"

#include <QMetaMethod>
#include <QMetaType>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using client_server_protocol::CameraSnapshotBroadcast;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;
using client_server_protocol::PresenceStatusesRequest;
using client_server_protocol::SendInviteRequest;
using client_server_protocol::SetRoomPinnedRequest;

// Starting at methodOffset() leaves out what QObject itself declares, so the list holds this
// class's own signals, slots and invokables in index order. Adding, reordering or retyping one of
// them fails the test, which protects callers that go by signature. The std::string form lets
// GoogleTest print both sides as text.
TEST(NetworkMessageProcessorTest, DeclaresTheIntakeThenTheStatelessRequest)
{
    const QMetaObject &metaObject = NetworkMessageProcessor::staticMetaObject;
    QStringList methods;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i)
        methods.append(QString::fromLatin1(metaObject.method(i).methodSignature()));
    EXPECT_EQ(methods.join(QLatin1Char(' ')).toStdString(), QStringList({"onNetworkMessage(client_server_protocol::NetworkMessage,TcpConnection*)",
                                    "handleStatelessRequest(client_server_protocol::Request,qlonglong)"})
                                                            .join(QLatin1Char(' '))
                                                            .toStdString());
}

// QMetaType::fromName finds only types already registered, so the lookup comes after the fixture
// has built the processor. An argument type has to be registered before a queued call can carry
// it.
TEST(NetworkMessageProcessorTest, RegistersTheConnectionPointerAndSupportsNoStatelessRequest)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    EXPECT_TRUE(QMetaType::fromName("TcpConnection*").isValid());

    // A refusal here is a null response plus an error text, not an exception.
    const RequestResult result = fixture.processor().handleStatelessRequest(PingRequest(1, 2, 3), 5);
    EXPECT_TRUE(result.response.isNull());
    EXPECT_EQ(result.errorText, QStringLiteral("Unsupported"));
    EXPECT_EQ(fixture.processor().server(), &fixture.server());
}

namespace {

struct DenialLogCase
{
    const char *name;
    // False makes the test ask for id 404, for which the log line has no name to print.
    bool isKnownUser;
    const char *reason;
    const char *expectedWarning;
};

const DenialLogCase kDenialLogCases[] = {
    {"KnownUserWithReason", true, "Room not found by roomId=1.",
     "Permission denied, operation 'SendInviteRequest', user 'alice', denial reason: 'Room not found by roomId=1.'"},
    {"GoneUserWithoutReason", false, "",
     "Permission denied, operation 'SendInviteRequest', user '', denial reason: 'Not specified'"},
};

class NetworkMessageProcessorDenialLogTest : public testing::TestWithParam<DenialLogCase>
{
};

} // namespace

TEST_P(NetworkMessageProcessorDenialLogTest, NamesTheOperationTheUserAndTheReason)
{
    const DenialLogCase &row = GetParam();
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const qint64 aliceId = fixture.addUser(QStringLiteral("alice"));
    // The reason may be empty. "Not specified" then appears in the log line only, as the returned
    // permission still has to equal this one.
    const Permission denial(false, QString::fromLatin1(row.reason));
    fixture.processor().setPermissionDecider([&denial](const NetworkMessage &, qint64) { return denial; });
    LogCapture log;

    // Calls the check directly, with no connection or session, so the user's name in the log can
    // only come from the id passed in.
    const Permission permission =
        fixture.processor().checkPermission(SendInviteRequest(1, 1, 2), row.isKnownUser ? aliceId : 404);

    EXPECT_EQ(permission, denial);
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{QString::fromLatin1(row.expectedWarning)});
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkMessageProcessorDenialLogTest, testing::ValuesIn(kDenialLogCases),
                         rowName<DenialLogCase>);

TEST(NetworkMessageProcessorTest, AGrantIsNotLoggedAndNullRestoresTheChecker)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    fixture.processor().setPermissionDecider([](const NetworkMessage &, qint64) { return Permission(true, {}); });
    LogCapture log;
    EXPECT_TRUE(fixture.processor().checkPermission(SendInviteRequest(1, 1, 2), 1).isGranted());
    EXPECT_EQ(log.count(QtWarningMsg), 0);

    // The checker knows no rule for a pre-login request.
    fixture.processor().setPermissionDecider(nullptr);
    // The exact denial text shows that the checker answered, since the lambda installed earlier
    // would have granted the request.
    const Permission permission = fixture.processor().checkPermission(PingRequest(1, 2, 3), 1);
    EXPECT_FALSE(permission.isGranted());
    EXPECT_EQ(permission.denialReason(),
              QStringLiteral("PermissionManager: Unexpected NetworkMessage: ") + PingRequest(1, 2, 3).toString());
}

namespace {

struct CheckFailureCase
{
    const char *name;
    // A std::function and not a plain function pointer, because the lambdas return a unique_ptr to
    // the derived message. std::function converts that result to the base pointer; a function
    // pointer would need the exact return type.
    std::function<std::unique_ptr<NetworkMessage>(qint64 senderUserId)> message;
    // The request's response type, or the ServerErrorEvent's.
    int answerType;
    // The request's own id, 4, when its response type can carry the error, and -1 for a
    // ServerErrorEvent, which belongs to no request.
    qint32 answerRequestId;
};

// One row for each way an error can travel: in the request's own response, as an event for a
// request whose response has no error form, and as an event for a message that is no request.
const CheckFailureCase kCheckFailureCases[] = {
    {"RequestWithAnErrorForm", [](qint64) { return std::make_unique<SetRoomPinnedRequest>(4, 1, true); },
     NetworkMessageType::SetRoomPinnedResponse, 4},
    {"RequestWithoutAnErrorForm",
     [](qint64) { return std::make_unique<PresenceStatusesRequest>(4, QList<qint64>{1}); },
     NetworkMessageType::ServerErrorEvent, -1},
    {"MessageForARelay",
     [](qint64 senderUserId) { return std::make_unique<CameraSnapshotBroadcast>(senderUserId, QByteArray("jpeg")); },
     NetworkMessageType::ServerErrorEvent, -1},
};

class NetworkMessageProcessorCheckFailureTest : public testing::TestWithParam<CheckFailureCase>
{
};

} // namespace

TEST_P(NetworkMessageProcessorCheckFailureTest, AStorageFailureOfTheCheckIsAnsweredAndTheConnectionServesOn)
{
    const CheckFailureCase &row = GetParam();
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const qint64 aliceId = fixture.addUser(QStringLiteral("alice"));
    ProcessingClient client = fixture.connectAs(aliceId);
    fixture.drain(*client.peer);
    // The return type is spelled out because the body only throws. Deduced, it would be void and
    // would not fit the decider.
    fixture.processor().setPermissionDecider([](const NetworkMessage &, qint64) -> Permission {
        throw StorageException(QStringLiteral("check"), QStringLiteral("disk I/O error"));
    });
    const std::unique_ptr<NetworkMessage> message = row.message(aliceId);
    const QString typeName = message->type().name();
    LogCapture log;

    // The exception must end inside the processor. If it escaped, no answer would come and the
    // connection would not go on serving.
    const ProcessingAnswer answer = ProcessingAnswer::of(fixture.request(*client.peer, *message));

    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(answer, (ProcessingAnswer{row.answerType,
                                        QStringLiteral("Internal server error while handling %1.").arg(typeName),
                                        row.answerRequestId}));
    // The storage detail goes to the log, while the client's text names only the message type.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Processing %1 failed: StorageException at check - disk I/O error").arg(typeName)});
    // The throwing decider is still installed, but a ping is answered without asking it. Getting
    // the ping's answer next also shows that the failed message left no second answer behind.
    EXPECT_TRUE(fixture.answersPingFirst(*client.peer));
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkMessageProcessorCheckFailureTest, testing::ValuesIn(kCheckFailureCases),
                         rowName<CheckFailureCase>);
