#include "NetworkMessageProcessor.h"

#include "LogCapture.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "messages/connection/PingRequest.h"
#include "messages/invites/SendInviteRequest.h"

#include <QMetaMethod>
#include <QMetaType>

#include <gtest/gtest.h>

using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::SendInviteRequest;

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

TEST(NetworkMessageProcessorTest, RegistersTheConnectionPointerAndSupportsNoStatelessRequest)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    EXPECT_TRUE(QMetaType::fromName("TcpConnection*").isValid());

    const RequestResult result = fixture.processor().handleStatelessRequest(PingRequest(1, 2, 3), 5);
    EXPECT_TRUE(result.response.isNull());
    EXPECT_EQ(result.errorText, QStringLiteral("Unsupported"));
    EXPECT_EQ(fixture.processor().server(), &fixture.server());
}

namespace {

struct DenialLogCase
{
    const char *name;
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
    const Permission denial(false, QString::fromLatin1(row.reason));
    fixture.processor().setPermissionDecider([&denial](const NetworkMessage &, qint64) { return denial; });
    LogCapture log;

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
    const Permission permission = fixture.processor().checkPermission(PingRequest(1, 2, 3), 1);
    EXPECT_FALSE(permission.isGranted());
    EXPECT_EQ(permission.denialReason(),
              QStringLiteral("PermissionManager: Unexpected NetworkMessage: ") + PingRequest(1, 2, 3).toString());
}
