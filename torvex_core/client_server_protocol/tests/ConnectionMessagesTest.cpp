#include "core/NetworkMessageType.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/HandshakeResponse.h"
#include "messages/connection/InitConnectionRequest.h"
#include "messages/connection/InitConnectionResponse.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "messages/connection/RenewWebApiAccessTokenRequest.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/connection/SetIdleStateRequest.h"
#include "messages/connection/SetIdleStateResponse.h"
#include "messages/connection/SetPresenceStatusRequest.h"
#include "messages/connection/SetPresenceStatusResponse.h"
#include "messages/connection/SetUserSessionSettingsRequest.h"
#include "messages/connection/SetUserSessionSettingsResponse.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"

#include "ItemListReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
const QString compressionMark = QString::number(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);

class ConnectionItemListTest : public testing::TestWithParam<ItemListReadCase>
{
};

TEST_P(ConnectionItemListTest, ReadsFieldsOrRefusesWithItsLogLine)
{
    const ItemListReadCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.readText(row.args), row.expectedText);
    QStringList expectedLogs = row.expectedCriticalLogs;
    expectedLogs.replaceInStrings(wrongArgs, wrongArgsLine(row.args));
    EXPECT_EQ(log.texts(QtCriticalMsg), expectedLogs);
}

INSTANTIATE_TEST_SUITE_P(
    Connection, ConnectionItemListTest,
    testing::Values(
        ItemListReadCase{"HandshakeRequestWithVersionOnly", readAsText<HandshakeRequest>, Items().int32(1).int32(21),
                         "HandshakeRequest[requestId()=1, m_clientProtocolVersion=21, "
                         "m_torvexServerHostPort=HostPort[m_host=, m_port=0], "
                         "m_networkMessageTypesSupportedByClient={}]",
                         {}},
        ItemListReadCase{"HandshakeRequestWithHostButNoPort", readAsText<HandshakeRequest>,
                         Items().int32(1).int32(21).string("chat.example.com"), "HandshakeRequest[Null]",
                         {"\"Cannot read quint16 by index 3\""}},
        ItemListReadCase{"HandshakeRequestWithAddressButNoTypes", readAsText<HandshakeRequest>,
                         Items().int32(2).int32(20).string("chat.example.com").uint16(8443),
                         "HandshakeRequest[requestId()=2, m_clientProtocolVersion=20, "
                         "m_torvexServerHostPort=HostPort[m_host=chat.example.com, m_port=8443], "
                         "m_networkMessageTypesSupportedByClient={}]",
                         {}},
        ItemListReadCase{"HandshakeRequestWithEverything", readAsText<HandshakeRequest>,
                         Items().int32(3).int32(21).string("").uint16(0).int16s({1, 7, 32512}),
                         "HandshakeRequest[requestId()=3, m_clientProtocolVersion=21, "
                         "m_torvexServerHostPort=HostPort[m_host=, m_port=0], "
                         "m_networkMessageTypesSupportedByClient={1, 7, 32512}]",
                         {}},
        ItemListReadCase{"HandshakeRequestWithTypesOfAnotherItemType", readAsText<HandshakeRequest>,
                         Items().int32(3).int32(21).string("h").uint16(1).int64s({1}), "HandshakeRequest[Null]",
                         {"\"Cannot read QVector<qint16> by index 4\""}},
        ItemListReadCase{"HandshakeRequestEmpty", readAsText<HandshakeRequest>, Items(), "HandshakeRequest[Null]",
                         {"\"Cannot read qint32 by index 0\""}},
        ItemListReadCase{"HandshakeResponseWithRedirectAndTypes", readAsText<HandshakeResponse>,
                         Items().int32(4).bytes({}).int16(21).int16(21).string("other.example.com").uint16(9).bytes(
                             "\x01\xab").int16s({1, 2}),
                         "HandshakeResponse[requestId()=4, error()=" + noError
                             + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[m_host=other.example.com, m_port=9], "
                               "QString(m_torvexServerId.toHex())=01ab, m_networkMessageTypesSupportedByServer={1, 2}]",
                         {}},
        ItemListReadCase{"HandshakeResponseWithBlankRedirectHost", readAsText<HandshakeResponse>,
                         Items().int32(4).bytes({}).int16(21).int16(21).string("  ").uint16(9),
                         "HandshakeResponse[requestId()=4, error()=" + noError
                             + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=, "
                               "m_networkMessageTypesSupportedByServer={}]",
                         {}},
        ItemListReadCase{"HandshakeResponseWithRedirectPortZeroAndIdOnly", readAsText<HandshakeResponse>,
                         Items().int32(4).bytes({}).int16(1).int16(2).string("h").uint16(0).bytes("\xff"),
                         "HandshakeResponse[requestId()=4, error()=" + noError
                             + ", m_minProtocolVersionSupportedByServer=1, m_maxProtocolVersionSupportedByServer=2, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=ff, "
                               "m_networkMessageTypesSupportedByServer={}]",
                         {}},
        ItemListReadCase{"HandshakeResponseWithoutRedirectPort", readAsText<HandshakeResponse>,
                         Items().int32(4).bytes({}).int16(21).int16(21).string("h"), "HandshakeResponse[Null]",
                         {wrongArgs}},
        ItemListReadCase{"HandshakeResponseWithMalformedErrorItem", readAsText<HandshakeResponse>,
                         Items().int32(4).bytes("\xff").int16(21).int16(21).string("").uint16(0),
                         "HandshakeResponse[requestId()=4, error()=" + noError
                             + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=, "
                               "m_networkMessageTypesSupportedByServer={}]",
                         {"Invalid serializedResponseError"}},
        ItemListReadCase{"PingRequestWithoutRoundTripTime", readAsText<PingRequest>, Items().int32(5).int64(1000),
                         "PingRequest[requestId()=5, m_clientTimestampUtcInMillis=1000, "
                         "m_previousRoundTripTimeInMillis=0]",
                         {}},
        ItemListReadCase{"PingRequestWithRoundTripTime", readAsText<PingRequest>,
                         Items().int32(5).int64(1000).int16(-3).string("extra"),
                         "PingRequest[requestId()=5, m_clientTimestampUtcInMillis=1000, "
                         "m_previousRoundTripTimeInMillis=-3]",
                         {}},
        ItemListReadCase{"PingRequestWithRoundTripTimeOfAnotherType", readAsText<PingRequest>,
                         Items().int32(5).int64(1000).int32(3), "PingRequest[Null]", {wrongArgs}},
        ItemListReadCase{"PingRequestWithoutTimestamp", readAsText<PingRequest>, Items().int32(5), "PingRequest[Null]",
                         {wrongArgs}},
        ItemListReadCase{"PingResponseWithoutServerTimestamp", readAsText<PingResponse>, Items().int32(6).int64(7),
                         "PingResponse[requestId()=6, error()=" + noError
                             + ", m_clientTimestampUtcInMillis=7, m_serverTimestampUtcInMillis=0]",
                         {}},
        ItemListReadCase{"PingResponseWithServerTimestamp", readAsText<PingResponse>,
                         Items().int32(6).int64(7).int64(9),
                         "PingResponse[requestId()=6, error()=" + noError
                             + ", m_clientTimestampUtcInMillis=7, m_serverTimestampUtcInMillis=9]",
                         {}},
        ItemListReadCase{"PingResponseWithAnErrorItemInsteadOfTheTimestamp", readAsText<PingResponse>,
                         Items().int32(6).bytes({}).int64(7), "PingResponse[Null]", {wrongArgs}},
        ItemListReadCase{"InitConnectionResponseSuccess", readAsText<InitConnectionResponse>, Items().int32(7).int8(0),
                         "InitConnectionResponse[requestId()=7, error()=" + noError + ", m_status=0]", {}},
        ItemListReadCase{"InitConnectionResponseNoSuchSession", readAsText<InitConnectionResponse>,
                         Items().int32(7).int8(1),
                         "InitConnectionResponse[requestId()=7, error()=" + noError + ", m_status=1]", {}},
        ItemListReadCase{"InitConnectionResponseUnusedStatusTwo", readAsText<InitConnectionResponse>,
                         Items().int32(7).int8(2),
                         "InitConnectionResponse[requestId()=7, error()=" + noError + ", m_status=3]",
                         {"Unexpected statusValue: 2"}},
        ItemListReadCase{"InitConnectionResponseStatusFive", readAsText<InitConnectionResponse>,
                         Items().int32(7).int8(5),
                         "InitConnectionResponse[requestId()=7, error()=" + noError + ", m_status=3]",
                         {"Unexpected statusValue: 5"}},
        ItemListReadCase{"InitConnectionResponseStatusOfAnotherType", readAsText<InitConnectionResponse>,
                         Items().int32(7).int32(0), "InitConnectionResponse[Null]", {wrongArgs}},
        ItemListReadCase{"InitConnectionRequestWithoutSessionId", readAsText<InitConnectionRequest>, Items().int32(8),
                         "InitConnectionRequest[Null]", {wrongArgs}},
        ItemListReadCase{"LoginRequestOfThreeItems", readAsText<LoginRequest>,
                         Items().int32(9).string("alice").string("secret"),
                         "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                         "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                         {}},
        ItemListReadCase{"LoginRequestOfFourItemsIgnoresTheFourth", readAsText<LoginRequest>,
                         Items().int32(9).string("alice").string("secret").string("not read"),
                         "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                         "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                         {}},
        ItemListReadCase{"LoginRequestOfFiveItems", readAsText<LoginRequest>,
                         Items().int32(9).string("alice").string("secret").int8(4).string("token"),
                         "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Android, "
                         "m_clientDeviceToken.size()=5, m_isClientSignedByProductionCertificate=true]",
                         {}},
        ItemListReadCase{"LoginRequestOfSixItems", readAsText<LoginRequest>,
                         Items().int32(9).string("alice").string("secret").int8(5).string("token").boolean(false),
                         "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=iOS, "
                         "m_clientDeviceToken.size()=5, m_isClientSignedByProductionCertificate=false]",
                         {}},
        ItemListReadCase{"LoginRequestWithUnknownClientType", readAsText<LoginRequest>,
                         Items().int32(9).string("alice").string("secret").int8(9).string(""),
                         "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                         "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                         {"Unexpected intValue: 9"}},
        ItemListReadCase{"SetIdleStateRequest", readAsText<SetIdleStateRequest>, Items().int32(10).boolean(true),
                         "SetIdleStateRequest[requestId()=10, m_isIdleState=true]", {}},
        ItemListReadCase{"SetIdleStateRequestWithoutFlag", readAsText<SetIdleStateRequest>, Items().int32(10),
                         "SetIdleStateRequest[Null]", {wrongArgs}},
        ItemListReadCase{"SetIdleStateResponseWithoutErrorItem", readAsText<SetIdleStateResponse>, Items().int32(10),
                         "SetIdleStateResponse[Null]", {wrongArgs}},
        ItemListReadCase{"SetPresenceStatusRequest", readAsText<SetPresenceStatusRequest>,
                         Items().int32(11).int8(5),
                         "SetPresenceStatusRequest[requestId()=11, m_presenceStatus.name()=BusyWorking]", {}},
        ItemListReadCase{"SetPresenceStatusRequestWithUnusedValue", readAsText<SetPresenceStatusRequest>,
                         Items().int32(11).int8(4),
                         "SetPresenceStatusRequest[requestId()=11, m_presenceStatus.name()=Undefined]",
                         {"Unexpected intValue: 4"}},
        ItemListReadCase{"SetPresenceStatusRequestOfAnotherType", readAsText<SetPresenceStatusRequest>,
                         Items().int32(11).int16(2), "SetPresenceStatusRequest[Null]", {wrongArgs}},
        ItemListReadCase{"SetPresenceStatusRequestWithoutRequestIdLogsNoStatus", readAsText<SetPresenceStatusRequest>,
                         Items().int8(4), "SetPresenceStatusRequest[Null]", {wrongArgs}},
        ItemListReadCase{"SetUserSessionSettingsRequest", readAsText<SetUserSessionSettingsRequest>,
                         Items().int32(12).bytes(UserSessionSettings(true, false, true).toByteArray()),
                         "SetUserSessionSettingsRequest[requestId()=12, m_userSessionSettings=UserSessionSettings["
                         "m_isVoiceEchoEnabled=true, m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]]",
                         {}},
        ItemListReadCase{"SetUserSessionSettingsRequestFromAnOlderClientWithTwoFlags",
                         readAsText<SetUserSessionSettingsRequest>,
                         Items().int32(12).bytes(Items().boolean(false).boolean(true).args().toByteArray()),
                         "SetUserSessionSettingsRequest[requestId()=12, m_userSessionSettings=UserSessionSettings["
                         "m_isVoiceEchoEnabled=false, m_isScreenSharingEchoEnabled=true, m_isVideoEchoEnabled=false]]",
                         {}},
        ItemListReadCase{"SetUserSessionSettingsRequestWithSettingsThatDoNotDecode",
                         readAsText<SetUserSessionSettingsRequest>,
                         Items().int32(12).bytes(Items().int8(1).args().toByteArray()),
                         "SetUserSessionSettingsRequest[requestId()=12, "
                         "m_userSessionSettings=UserSessionSettings[Null]]",
                         {"Wrong args: \"ArgList[Int8:1]\""}},
        ItemListReadCase{"SetUserSessionSettingsRequestWithoutSettingsConvertsBeforeRefusing",
                         readAsText<SetUserSessionSettingsRequest>, Items().int32(12),
                         "SetUserSessionSettingsRequest[Null]", {"Wrong args: \"ArgList[]\"", wrongArgs}},
        ItemListReadCase{"SetPresenceStatusResponse", readAsText<SetPresenceStatusResponse>,
                         Items().int32(11).bytes({}),
                         "SetPresenceStatusResponse[requestId()=11, error()=" + noError + "]", {}},
        ItemListReadCase{"SetUserSessionSettingsResponseWithError", readAsText<SetUserSessionSettingsResponse>,
                         Items().int32(12).bytes(ResponseError::commonError("x").toByteArray()),
                         "SetUserSessionSettingsResponse[requestId()=12, "
                         "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=x]]",
                         {}},
        ItemListReadCase{"RenewWebApiAccessTokenRequest", readAsText<RenewWebApiAccessTokenRequest>,
                         Items().int32(13).int64(8).int64(1700000000000).int8(0),
                         "RenewWebApiAccessTokenRequest[requestId()=13, m_targetUserId=8, "
                         "m_expireUtcInMillis=1700000000000]",
                         {}},
        ItemListReadCase{"RenewWebApiAccessTokenRequestWithoutExpiry", readAsText<RenewWebApiAccessTokenRequest>,
                         Items().int32(13).int64(8), "RenewWebApiAccessTokenRequest[Null]", {wrongArgs}},
        ItemListReadCase{"ServerErrorEvent", readAsText<ServerErrorEvent>, Items().string("Denied").int32(1),
                         "ServerErrorEvent[m_explanation=Denied]", {}},
        ItemListReadCase{"ServerErrorEventWithRequestIdFirst", readAsText<ServerErrorEvent>,
                         Items().int32(1).string("Denied"), "ServerErrorEvent[Null]", {wrongArgs}},
        ItemListReadCase{"DataSyncRequiredEventFromNoItems", readAsText<DataSyncRequiredEvent>, Items(),
                         "DataSyncRequiredEvent[]", {}},
        ItemListReadCase{"DataSyncRequiredEventFromAnyItems", readAsText<DataSyncRequiredEvent>,
                         Items().int32(1).string("ignored"), "DataSyncRequiredEvent[]", {}},
        ItemListReadCase{"UdpCryptKeyChangedEvent", readAsText<UdpCryptKeyChangedEvent>,
                         Items().bytes(QByteArray(32, 'k')), "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=32]", {}},
        ItemListReadCase{"UdpCryptKeyChangedEventOfAnotherType", readAsText<UdpCryptKeyChangedEvent>,
                         Items().int64(1), "UdpCryptKeyChangedEvent[Null]",
                         {"Wrong args: \"ArgList[Int64[0]]\""}}),
    [](const testing::TestParamInfo<ItemListReadCase> &info) { return info.param.name; });

// Secrets in the item list show their type and length alone in the "Wrong args:" line.
struct MaskedLineCase
{
    std::string name;
    std::function<QString(const ArgList &)> readText;
    ArgList args;
    QStringList secrets;
    QString expectedLine;
};

class ConnectionMaskedLineTest : public testing::TestWithParam<MaskedLineCase>
{
};

TEST_P(ConnectionMaskedLineTest, SecretItemsAreMaskedInTheWrongArgsLine)
{
    const MaskedLineCase &row = GetParam();
    LogCapture log;
    row.readText(row.args);
    ASSERT_EQ(log.texts(QtCriticalMsg), QStringList{row.expectedLine});
    for (const QString &secret : row.secrets)
        EXPECT_FALSE(log.texts(QtCriticalMsg).first().contains(secret)) << secret.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Connection, ConnectionMaskedLineTest,
    testing::Values(
        MaskedLineCase{"LoginRequestPasswordAndDeviceToken", readAsText<LoginRequest>,
                       Items().int32(1).string("alice").string("hunter22").int8(1).string("devtoken").int32(1),
                       {"hunter22", "devtoken"},
                       "Wrong args: \"ArgList[Int32:1, String[alice], String[8], Int8:1, String[8], Int32:1]\""},
        MaskedLineCase{"LoginRequestPasswordWhenTheClientTypeIsWrong", readAsText<LoginRequest>,
                       Items().int32(1).string("alice").string("hunter22").int32(1).string("devtoken"),
                       {"hunter22", "devtoken"},
                       "Wrong args: \"ArgList[Int32:1, String[alice], String[8], Int32:1, String[8]]\""},
        MaskedLineCase{"InitConnectionRequestSessionId", readAsText<InitConnectionRequest>,
                       Items().int64(1).bytes("sessionid"), {"115, 101, 115"},
                       "Wrong args: \"ArgList[Int64:1, ByteArray[9]]\""}),
    [](const testing::TestParamInfo<MaskedLineCase> &info) { return info.param.name; });

struct TextFormCase
{
    std::string name;
    std::shared_ptr<NetworkMessage> message;
    QString expected;
};

class ConnectionTextFormTest : public testing::TestWithParam<TextFormCase>
{
};

TEST_P(ConnectionTextFormTest, PrintsTheFieldsAsSpecified)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Connection, ConnectionTextFormTest,
    testing::Values(
        TextFormCase{"NullHandshakeRequest", std::make_shared<HandshakeRequest>(), "HandshakeRequest[Null]"},
        TextFormCase{"HandshakeResponseForResponseCreation",
                     std::make_shared<HandshakeResponse>(3, ResponseError::commonError("Unsupported")),
                     "HandshakeResponse[requestId()=3, error()=ResponseError[m_errorCode.name()=CommonError, "
                     "m_errorText=Unsupported], m_minProtocolVersionSupportedByServer=0, "
                     "m_maxProtocolVersionSupportedByServer=0, m_redirectHostPort=HostPort[Null], "
                     "QString(m_torvexServerId.toHex())=, m_networkMessageTypesSupportedByServer={}]"},
        TextFormCase{"LoginRequestShowsNoPasswordAndOnlyTheTokenLength",
                     std::make_shared<LoginRequest>(4, "bob", "hunter22", ClientType::LinuxDesktop, "abcdef", true),
                     "LoginRequest[requestId()=4, m_userName=bob, m_clientType.name()=LinuxDesktop, "
                     "m_clientDeviceToken.size()=6, m_isClientSignedByProductionCertificate=true]"},
        TextFormCase{"NullLoginRequest", std::make_shared<LoginRequest>(), "LoginRequest[Null]"},
        TextFormCase{"InitConnectionRequestShowsOnlyTheSessionIdLength",
                     std::make_shared<InitConnectionRequest>(5, QByteArray("0123456789abcdef")),
                     "InitConnectionRequest[requestId()=5, m_userSessionId.size()=16]"},
        TextFormCase{"InitConnectionResponseForResponseCreation",
                     std::make_shared<InitConnectionResponse>(9, ResponseError::commonError("Denied")),
                     "InitConnectionResponse[requestId()=9, error()=ResponseError[m_errorCode.name()=CommonError, "
                     "m_errorText=Denied], m_status=3]"},
        TextFormCase{"PingResponseForResponseCreation", std::make_shared<PingResponse>(2, ResponseError()),
                     "PingResponse[requestId()=2, error()=" + noError
                         + ", m_clientTimestampUtcInMillis=0, m_serverTimestampUtcInMillis=0]"},
        TextFormCase{"UdpCryptKeyChangedEventShowsOnlyTheKeyLength",
                     std::make_shared<UdpCryptKeyChangedEvent>(QByteArray(16, '\x5a')),
                     "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=16]"},
        TextFormCase{"NullDataSyncRequiredEvent", std::make_shared<DataSyncRequiredEvent>(),
                     "DataSyncRequiredEvent[Null]"},
        TextFormCase{"DataSyncRequiredEventAsSent", std::make_shared<DataSyncRequiredEvent>(false),
                     "DataSyncRequiredEvent[]"},
        TextFormCase{"SetPresenceStatusResponse", std::make_shared<SetPresenceStatusResponse>(1, ResponseError()),
                     "SetPresenceStatusResponse[requestId()=1, error()=" + noError + "]"},
        TextFormCase{"SetPresenceStatusRequestShowsTheStatusName",
                     std::make_shared<SetPresenceStatusRequest>(2, PresenceStatus::BusyMeeting),
                     "SetPresenceStatusRequest[requestId()=2, m_presenceStatus.name()=BusyMeeting]"},
        TextFormCase{"NullSetPresenceStatusRequest", std::make_shared<SetPresenceStatusRequest>(),
                     "SetPresenceStatusRequest[Null]"},
        TextFormCase{"NullSetUserSessionSettingsRequest", std::make_shared<SetUserSessionSettingsRequest>(),
                     "SetUserSessionSettingsRequest[Null]"}),
    [](const testing::TestParamInfo<TextFormCase> &info) { return info.param.name; });

TEST(ConnectionMessagesTest, NullLoginRequestIsNotSignedByProduction)
{
    EXPECT_FALSE(LoginRequest().isClientSignedByProductionCertificate());
    EXPECT_EQ(LoginRequest().clientType(), ClientType::Unknown);
    EXPECT_TRUE(LoginRequest::fromArgs(Items().int32(1)).isNull());
    EXPECT_FALSE(LoginRequest::fromArgs(Items().int32(1)).isClientSignedByProductionCertificate());
}

TEST(ConnectionMessagesTest, LoginRequestReadsItsCredentials)
{
    const LoginRequest request = LoginRequest::fromArgs(Items().int32(1).string("alice").string("pw").int8(6).string("t"));
    EXPECT_EQ(request.userName(), "alice");
    EXPECT_EQ(request.password(), "pw");
    EXPECT_EQ(request.clientType(), ClientType::Web);
    EXPECT_EQ(request.clientDeviceToken(), "t");
}

TEST(ConnectionMessagesTest, OptionalItemsAreAlwaysWritten)
{
    EXPECT_EQ(HandshakeRequest().toArgs().count(), 5);
    EXPECT_EQ(HandshakeResponse().toArgs().count(), 8);
    EXPECT_EQ(PingRequest().toArgs().count(), 3);
    EXPECT_EQ(PingResponse().toArgs().count(), 3);
    EXPECT_EQ(LoginRequest().toArgs().count(), 6);
    EXPECT_EQ(InitConnectionResponse().toArgs().count(), 2);
    EXPECT_EQ(DataSyncRequiredEvent(false).toArgs().count(), 0);
}

TEST(ConnectionMessagesTest, ResponsesWithoutErrorItemReadBackWithNoError)
{
    const PingResponse ping = PingResponse::fromArgs(PingResponse(4, ResponseError::commonError("lost")).toArgs());
    EXPECT_FALSE(ping.isNull());
    EXPECT_EQ(ping.error(), ResponseError());
    const InitConnectionResponse init =
        InitConnectionResponse::fromArgs(InitConnectionResponse(4, ResponseError::commonError("lost")).toArgs());
    EXPECT_FALSE(init.isNull());
    EXPECT_EQ(init.error(), ResponseError());
    EXPECT_EQ(init.status(), InitConnectionResponse::UnknownError);
}

// A peer receives compressed messages only once its handshake, read from its bytes, lists the compression mark.
class HandshakeCompressionTest : public testing::TestWithParam<bool>
{
};

TEST_P(HandshakeCompressionTest, HandshakeResponseIsCompressedExactlyWhenTheClientListsTheMark)
{
    const bool clientListsMark = GetParam();
    QList<qint16> clientTypes{NetworkMessageType::HandshakeRequest, NetworkMessageType::LoginRequest};
    if (clientListsMark)
        clientTypes.append(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
    const HandshakeRequest sent(1, 21, HostPort("chat.example.com", 8443), clientTypes);

    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(sent.toByteArray(false)));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->type(), NetworkMessageType::HandshakeRequest);
    const auto &request = static_cast<const HandshakeRequest &>(*read);
    EXPECT_EQ(request.isCompressionSupportedByClient(), clientListsMark);

    QList<qint16> serverTypes;
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        serverTypes.append(type.value());
    ASSERT_TRUE(serverTypes.contains(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
    const HandshakeResponse response(request.requestId(), ResponseError(), 21, 21, HostPort(), QByteArray("id"),
                                     serverTypes);
    const QByteArray bytes = response.toByteArray(request.isCompressionSupportedByClient());
    EXPECT_EQ(bytes.left(2).toHex(), clientListsMark ? "007f" : "0200");

    const std::unique_ptr<NetworkMessage> back(NetworkMessage::createFromByteArray(bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const HandshakeResponse &>(*back).networkMessageTypesSupportedByServer(), serverTypes);
}

INSTANTIATE_TEST_SUITE_P(Connection, HandshakeCompressionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("ClientListsTheMark") : std::string("ClientLacksTheMark");
                         });

} // namespace
