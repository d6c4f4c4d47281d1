/*
 * Pins how connection messages are read from item lists, how they print, and what is logged when
 * items do not fit. Most cases are table rows that pair an item list or a constructed message with
 * its exact text, so a change to field order, defaults or wording shows up here. Separate tests
 * cover what the text leaves out: masked secrets, accessors, the number of written items and
 * errors that are not sent. The last suite follows a handshake from bytes to message and lets its
 * type list decide whether the response is compressed.
 */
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

#include "MessageReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

const QString compressionMark = QString::number(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);

// A row gives the items, whether the result is null, its text and the expected log lines. Missing
// tail items fall back to defaults, but some belong together: a handshake host without its port is
// refused, and a fourth login item is ignored until a fifth arrives. Surplus items are ignored. An
// item of the wrong type makes the message null, whereas an unknown value of the right type is
// logged and replaced, as status 2 becomes 3. Missing session settings log two lines, because the
// empty bytes are converted before the message is refused.
INSTANTIATE_TEST_SUITE_P(
    Connection, MessageReadTest,
    testing::Values(
        MessageReadCase{"HandshakeRequestWithVersionOnly", readAs<HandshakeRequest>(), Items().int32(1)
            .int32(21), false,
                        "HandshakeRequest[requestId()=1, m_clientProtocolVersion=21, "
                        "m_torvexServerHostPort=HostPort[m_host=, m_port=0], "
                        "m_networkMessageTypesSupportedByClient={}]",
                        {}},
        MessageReadCase{"HandshakeRequestWithHostButNoPort", readAs<HandshakeRequest>(),
                        Items().int32(1).int32(21).string("chat.example.com"), true, "HandshakeRequest[Null]",
                        {"\"Cannot read quint16 by index 3\""}},
        MessageReadCase{"HandshakeRequestWithHostOfAnotherItemType", readAs<HandshakeRequest>(),
                        Items().int32(1).int32(21).int64(7).uint16(8443), true, "HandshakeRequest[Null]",
                        {"\"Cannot read QString by index 2\""}},
        MessageReadCase{"HandshakeRequestWithAddressButNoTypes", readAs<HandshakeRequest>(),
                        Items().int32(2).int32(20).string("chat.example.com").uint16(8443), false,
                        "HandshakeRequest[requestId()=2, m_clientProtocolVersion=20, "
                        "m_torvexServerHostPort=HostPort[m_host=chat.example.com, m_port=8443], "
                        "m_networkMessageTypesSupportedByClient={}]",
                        {}},
        MessageReadCase{"HandshakeRequestWithEverything", readAs<HandshakeRequest>(),
                        Items().int32(3).int32(21).string("").uint16(0).int16s({1, 7, 32512}), false,
                        "HandshakeRequest[requestId()=3, m_clientProtocolVersion=21, "
                        "m_torvexServerHostPort=HostPort[m_host=, m_port=0], "
                        "m_networkMessageTypesSupportedByClient={1, 7, 32512}]",
                        {}},
        MessageReadCase{"HandshakeRequestWithTypesOfAnotherItemType", readAs<HandshakeRequest>(),
                        Items().int32(3).int32(21).string("h").uint16(1).int64s({1}), true, "HandshakeRequest[Null]",
                        {"\"Cannot read QVector<qint16> by index 4\""}},
        MessageReadCase{"HandshakeRequestEmpty", readAs<HandshakeRequest>(), Items(), true, "HandshakeRequest[Null]",
                        {"\"Cannot read qint32 by index 0\""}},
        MessageReadCase{"HandshakeResponseWithRedirectAndTypes", readAs<HandshakeResponse>(),
                        Items().int32(4).bytes({}).int16(21).int16(21).string("other.example.com").uint16(9).bytes(
                            "\x01\xab").int16s({1, 2}), false,
                        "HandshakeResponse[requestId()=4, error()=" + noErrorText
                            + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[m_host=other.example.com, m_port=9], "
                               "QString(m_torvexServerId.toHex())=01ab, m_networkMessageTypesSupportedByServer={1, 2}]",
                        {}},
        MessageReadCase{"HandshakeResponseWithBlankRedirectHost", readAs<HandshakeResponse>(),
                        Items().int32(4).bytes({}).int16(21).int16(21).string("  ").uint16(9), false,
                        "HandshakeResponse[requestId()=4, error()=" + noErrorText
                            + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=, "
                               "m_networkMessageTypesSupportedByServer={}]",
                        {}},
        MessageReadCase{"HandshakeResponseWithRedirectPortZeroAndIdOnly", readAs<HandshakeResponse>(),
                        Items().int32(4).bytes({}).int16(1).int16(2).string("h").uint16(0).bytes("\xff"), false,
                        "HandshakeResponse[requestId()=4, error()=" + noErrorText
                            + ", m_minProtocolVersionSupportedByServer=1, m_maxProtocolVersionSupportedByServer=2, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=ff, "
                               "m_networkMessageTypesSupportedByServer={}]",
                        {}},
        MessageReadCase{"HandshakeResponseWithoutRedirectPort", readAs<HandshakeResponse>(),
                        Items().int32(4).bytes({}).int16(21).int16(21).string("h"), true, "HandshakeResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"HandshakeResponseWithMalformedErrorItem", readAs<HandshakeResponse>(),
                        Items().int32(4).bytes("\xff").int16(21).int16(21).string("").uint16(0), false,
                        "HandshakeResponse[requestId()=4, error()=" + noErrorText
                            + ", m_minProtocolVersionSupportedByServer=21, m_maxProtocolVersionSupportedByServer=21, "
                               "m_redirectHostPort=HostPort[Null], QString(m_torvexServerId.toHex())=, "
                               "m_networkMessageTypesSupportedByServer={}]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"PingRequestWithoutRoundTripTime", readAs<PingRequest>(), Items().int32(5).int64(1000), false,
                        "PingRequest[requestId()=5, m_clientTimestampUtcInMillis=1000, "
                        "m_previousRoundTripTimeInMillis=0]",
                        {}},
        MessageReadCase{"PingRequestWithRoundTripTime", readAs<PingRequest>(),
                        Items().int32(5).int64(1000).int16(-3).string("extra"), false,
                        "PingRequest[requestId()=5, m_clientTimestampUtcInMillis=1000, "
                        "m_previousRoundTripTimeInMillis=-3]",
                        {}},
        MessageReadCase{"PingRequestWithRoundTripTimeOfAnotherType", readAs<PingRequest>(),
                        Items().int32(5).int64(1000).int32(3), true, "PingRequest[Null]", {wrongArgs}},
        MessageReadCase{"PingRequestWithoutTimestamp", readAs<PingRequest>(), Items().int32(5), true,
                        "PingRequest[Null]", {wrongArgs}},
        MessageReadCase{"PingResponseWithoutServerTimestamp", readAs<PingResponse>(), Items().int32(6).int64(7), false,
                        "PingResponse[requestId()=6, error()=" + noErrorText
                            + ", m_clientTimestampUtcInMillis=7, m_serverTimestampUtcInMillis=0]",
                        {}},
        MessageReadCase{"PingResponseWithServerTimestamp", readAs<PingResponse>(),
                        Items().int32(6).int64(7).int64(9), false,
                        "PingResponse[requestId()=6, error()=" + noErrorText
                            + ", m_clientTimestampUtcInMillis=7, m_serverTimestampUtcInMillis=9]",
                        {}},
        MessageReadCase{"PingResponseWithAnErrorItemInsteadOfTheTimestamp", readAs<PingResponse>(),
                        Items().int32(6).bytes({}).int64(7), true, "PingResponse[Null]", {wrongArgs}},
        MessageReadCase{"InitConnectionResponseSuccess", readAs<InitConnectionResponse>(), Items().int32(7)
            .int8(0), false,
                        "InitConnectionResponse[requestId()=7, error()=" + noErrorText + ", m_status=0]", {}},
        MessageReadCase{"InitConnectionResponseNoSuchSession", readAs<InitConnectionResponse>(),
                        Items().int32(7).int8(1), false,
                        "InitConnectionResponse[requestId()=7, error()=" + noErrorText + ", m_status=1]", {}},
        MessageReadCase{"InitConnectionResponseUnusedStatusTwo", readAs<InitConnectionResponse>(),
                        Items().int32(7).int8(2), false,
                        "InitConnectionResponse[requestId()=7, error()=" + noErrorText + ", m_status=3]",
                        {"Unexpected statusValue: 2"}},
        MessageReadCase{"InitConnectionResponseStatusFive", readAs<InitConnectionResponse>(),
                        Items().int32(7).int8(5), false,
                        "InitConnectionResponse[requestId()=7, error()=" + noErrorText + ", m_status=3]",
                        {"Unexpected statusValue: 5"}},
        MessageReadCase{"InitConnectionResponseStatusOfAnotherType", readAs<InitConnectionResponse>(),
                        Items().int32(7).int32(0), true, "InitConnectionResponse[Null]", {wrongArgs}},
        MessageReadCase{"InitConnectionRequestWithoutSessionId", readAs<InitConnectionRequest>(), Items().int32(8),
                        true, "InitConnectionRequest[Null]", {wrongArgs}},
        MessageReadCase{"LoginRequestOfThreeItems", readAs<LoginRequest>(),
                        Items().int32(9).string("alice").string("secret"), false,
                        "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                        "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                        {}},
        MessageReadCase{"LoginRequestOfFourItemsIgnoresTheFourth", readAs<LoginRequest>(),
                        Items().int32(9).string("alice").string("secret").string("not read"), false,
                        "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                        "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                        {}},
        MessageReadCase{"LoginRequestOfFiveItems", readAs<LoginRequest>(),
                        Items().int32(9).string("alice").string("secret").int8(4).string("token"), false,
                        "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Android, "
                        "m_clientDeviceToken.size()=5, m_isClientSignedByProductionCertificate=true]",
                        {}},
        MessageReadCase{"LoginRequestOfSixItems", readAs<LoginRequest>(),
                        Items().int32(9).string("alice").string("secret").int8(5).string("token").boolean(false), false,
                        "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=iOS, "
                        "m_clientDeviceToken.size()=5, m_isClientSignedByProductionCertificate=false]",
                        {}},
        MessageReadCase{"LoginRequestWithUnknownClientType", readAs<LoginRequest>(),
                        Items().int32(9).string("alice").string("secret").int8(9).string(""), false,
                        "LoginRequest[requestId()=9, m_userName=alice, m_clientType.name()=Unknown, "
                        "m_clientDeviceToken.size()=0, m_isClientSignedByProductionCertificate=true]",
                        {"Unexpected intValue: 9"}},
        MessageReadCase{"SetIdleStateRequest", readAs<SetIdleStateRequest>(), Items().int32(10).boolean(true), false,
                        "SetIdleStateRequest[requestId()=10, m_isIdleState=true]", {}},
        MessageReadCase{"SetIdleStateRequestWithoutFlag", readAs<SetIdleStateRequest>(), Items().int32(10), true,
                        "SetIdleStateRequest[Null]", {wrongArgs}},
        MessageReadCase{"SetIdleStateResponseWithoutErrorItem", readAs<SetIdleStateResponse>(), Items().int32(10), true,
                        "SetIdleStateResponse[Null]", {wrongArgs}},
        MessageReadCase{"SetPresenceStatusRequest", readAs<SetPresenceStatusRequest>(),
                        Items().int32(11).int8(5), false,
                        "SetPresenceStatusRequest[requestId()=11, m_presenceStatus.name()=BusyWorking]", {}},
        MessageReadCase{"SetPresenceStatusRequestWithUnusedValue", readAs<SetPresenceStatusRequest>(),
                        Items().int32(11).int8(4), false,
                        "SetPresenceStatusRequest[requestId()=11, m_presenceStatus.name()=Undefined]",
                        {"Unexpected intValue: 4"}},
        MessageReadCase{"SetPresenceStatusRequestOfAnotherType", readAs<SetPresenceStatusRequest>(),
                        Items().int32(11).int16(2), true, "SetPresenceStatusRequest[Null]", {wrongArgs}},
        MessageReadCase{"SetPresenceStatusRequestWithoutRequestIdLogsNoStatus", readAs<SetPresenceStatusRequest>(),
                        Items().int8(4), true, "SetPresenceStatusRequest[Null]", {wrongArgs}},
        MessageReadCase{"SetUserSessionSettingsRequest", readAs<SetUserSessionSettingsRequest>(),
                        Items().int32(12).bytes(UserSessionSettings(true, false, true).toByteArray()), false,
                        "SetUserSessionSettingsRequest[requestId()=12, m_userSessionSettings=UserSessionSettings["
                        "m_isVoiceEchoEnabled=true, m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]]",
                        {}},
        MessageReadCase{"SetUserSessionSettingsRequestFromAnOlderClientWithTwoFlags",
                        readAs<SetUserSessionSettingsRequest>(),
                        Items().int32(12).bytes(Items().boolean(false).boolean(true).args().toByteArray()), false,
                        "SetUserSessionSettingsRequest[requestId()=12, m_userSessionSettings=UserSessionSettings["
                        "m_isVoiceEchoEnabled=false, m_isScreenSharingEchoEnabled=true, m_isVideoEchoEnabled=false]]",
                        {}},
        MessageReadCase{"SetUserSessionSettingsRequestWithSettingsThatDoNotDecode",
                        readAs<SetUserSessionSettingsRequest>(),
                        Items().int32(12).bytes(Items().int8(1).args().toByteArray()), false,
                        "SetUserSessionSettingsRequest[requestId()=12, "
                        "m_userSessionSettings=UserSessionSettings[Null]]",
                        {"Wrong args: \"ArgList[Int8:1]\""}},
        MessageReadCase{"SetUserSessionSettingsRequestWithoutSettingsConvertsBeforeRefusing",
                        readAs<SetUserSessionSettingsRequest>(), Items().int32(12), true,
                        "SetUserSessionSettingsRequest[Null]", {"Wrong args: \"ArgList[]\"", wrongArgs}},
        MessageReadCase{"SetPresenceStatusResponse", readAs<SetPresenceStatusResponse>(),
                        Items().int32(11).bytes({}), false,
                        "SetPresenceStatusResponse[requestId()=11, error()=" + noErrorText + "]", {}},
        MessageReadCase{"SetUserSessionSettingsResponseWithError", readAs<SetUserSessionSettingsResponse>(),
                        Items().int32(12).bytes(ResponseError::commonError("x").toByteArray()), false,
                        "SetUserSessionSettingsResponse[requestId()=12, "
                        "error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=x]]",
                        {}},
        MessageReadCase{"RenewWebApiAccessTokenRequest", readAs<RenewWebApiAccessTokenRequest>(),
                        Items().int32(13).int64(8).int64(1700000000000).int8(0), false,
                        "RenewWebApiAccessTokenRequest[requestId()=13, m_targetUserId=8, "
                        "m_expireUtcInMillis=1700000000000]",
                        {}},
        MessageReadCase{"RenewWebApiAccessTokenRequestWithoutExpiry", readAs<RenewWebApiAccessTokenRequest>(),
                        Items().int32(13).int64(8), true, "RenewWebApiAccessTokenRequest[Null]", {wrongArgs}},
        MessageReadCase{"ServerErrorEvent", readAs<ServerErrorEvent>(), Items().string("Denied").int32(1), false,
                        "ServerErrorEvent[m_explanation=Denied]", {}},
        MessageReadCase{"ServerErrorEventWithRequestIdFirst", readAs<ServerErrorEvent>(),
                        Items().int32(1).string("Denied"), true, "ServerErrorEvent[Null]", {wrongArgs}},
        MessageReadCase{"DataSyncRequiredEventFromNoItems", readAs<DataSyncRequiredEvent>(), Items(), false,
                        "DataSyncRequiredEvent[]", {}},
        MessageReadCase{"DataSyncRequiredEventFromAnyItems", readAs<DataSyncRequiredEvent>(),
                        Items().int32(1).string("ignored"), false, "DataSyncRequiredEvent[]", {}},
        MessageReadCase{"UdpCryptKeyChangedEvent", readAs<UdpCryptKeyChangedEvent>(),
                        Items().bytes(QByteArray(32, 'k')), false, "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=32]",
                        {}},
        MessageReadCase{"UdpCryptKeyChangedEventOfAnotherType", readAs<UdpCryptKeyChangedEvent>(),
                        Items().int64(1), true, "UdpCryptKeyChangedEvent[Null]",
                        {"Wrong args: \"ArgList[Int64[0]]\""}}),
    rowName<MessageReadCase>);

// Secrets in the item list show their type and length alone in the "Wrong args:" line.
struct MaskedLineCase
{
    // Becomes part of the test's name, so it must be unique in its suite and hold characters that
    // GoogleTest accepts there.
    std::string name;
    // Reads the items as one message type, chosen by readAs in the row; the test needs its
    // logging, not its result.
    MessageReader read;
    // Must be a list that the message type refuses, because the line under test is written on
    // refusal. A row that reads well would log nothing and fail.
    ArgList args;
    // Texts that must not appear in the line. For a byte array this is the form its content would
    // take as decimal byte values: "115, 101, 115" stands for the first three bytes of
    // "sessionid", namely s, e and s.
    QStringList secrets;
    // The whole line, including the quotes around the list. Masked items keep their type and
    // length, so "hunter22" gives String[8] and "sessionid" gives ByteArray[9], while a user name
    // such as String[alice] stays readable.
    QString expectedLine;
};

// Holds no state of its own; the rows arrive through GetParam() and each test captures its own
// log.
class ConnectionMaskedLineTest : public testing::TestWithParam<MaskedLineCase>
{
};

// Provokes a refusal and judges the message type by the line it logs, first as a whole and then
// secret by secret.
TEST_P(ConnectionMaskedLineTest, SecretItemsAreMaskedInTheWrongArgsLine)
{
    const MaskedLineCase &row = GetParam();
    // Has to exist before the read, since the line is logged during that call.
    LogCapture log;
    // The returned message is dropped on purpose: these rows are about the log, and null results
    // are covered by the read table above.
    row.read(row.args);
    // Comparing with a list of one element also proves that nothing else was logged as critical.
    // It has to be an ASSERT, because first() below needs a non-empty list.
    ASSERT_EQ(log.texts(QtCriticalMsg), QStringList{row.expectedLine});
    // The exact match fixes the layout, but it would also accept a row whose expected line itself
    // contained the secret. This loop catches such a row and names the text that got through.
    for (const QString &secret : row.secrets)
        EXPECT_FALSE(log.texts(QtCriticalMsg).first().contains(secret)) << secret.toStdString();
}

// Each row breaks a different item, to show that masking goes by position and does not depend on
// the other items being right. The first login has Int32 where the sixth item should be a boolean,
// the second has Int32 where the client type should be Int8, and yet password and token are masked
// in both. The last row has an Int64 request id, and the session id after it is still reduced to
// its length.
INSTANTIATE_TEST_SUITE_P(
    Connection, ConnectionMaskedLineTest,
    testing::Values(
        MaskedLineCase{"LoginRequestPasswordAndDeviceToken", readAs<LoginRequest>(),
                       Items().int32(1).string("alice").string("hunter22").int8(1).string("devtoken").int32(1),
                       {"hunter22", "devtoken"},
                       "Wrong args: \"ArgList[Int32:1, String[alice], String[8], Int8:1, String[8], Int32:1]\""},
        MaskedLineCase{"LoginRequestPasswordWhenTheClientTypeIsWrong", readAs<LoginRequest>(),
                       Items().int32(1).string("alice").string("hunter22").int32(1).string("devtoken"),
                       {"hunter22", "devtoken"},
                       "Wrong args: \"ArgList[Int32:1, String[alice], String[8], Int32:1, String[8]]\""},
        MaskedLineCase{"InitConnectionRequestSessionId", readAs<InitConnectionRequest>(),
                       Items().int64(1).bytes("sessionid"), {"115, 101, 115"},
                       "Wrong args: \"ArgList[Int64:1, ByteArray[9]]\""}),
    rowName<MaskedLineCase>);

// These messages come from constructors, not from items, so the rows show the state that each
// constructor leaves. A default-constructed message prints as Null. A response built from just an
// id and an error keeps zero or null fields, except that InitConnectionResponse takes status 3.
// DataSyncRequiredEvent has no fields to print, so its constructor argument makes the difference
// between "[Null]" and "[]". Secrets appear as lengths at most: the token "abcdef" prints as 6,
// and the login password does not appear at all.
INSTANTIATE_TEST_SUITE_P(
    Connection, MessageTextTest,
    testing::Values(
        MessageTextCase{"NullHandshakeRequest", std::make_shared<HandshakeRequest>(), "HandshakeRequest[Null]"},
        MessageTextCase{"HandshakeResponseForResponseCreation",
                     std::make_shared<HandshakeResponse>(3, ResponseError::commonError("Unsupported")),
                     "HandshakeResponse[requestId()=3, error()=ResponseError[m_errorCode.name()=CommonError, "
                     "m_errorText=Unsupported], m_minProtocolVersionSupportedByServer=0, "
                     "m_maxProtocolVersionSupportedByServer=0, m_redirectHostPort=HostPort[Null], "
                     "QString(m_torvexServerId.toHex())=, m_networkMessageTypesSupportedByServer={}]"},
        MessageTextCase{"LoginRequestShowsNoPasswordAndOnlyTheTokenLength",
                     std::make_shared<LoginRequest>(4, "bob", "hunter22", ClientType::LinuxDesktop, "abcdef", true),
                     "LoginRequest[requestId()=4, m_userName=bob, m_clientType.name()=LinuxDesktop, "
                     "m_clientDeviceToken.size()=6, m_isClientSignedByProductionCertificate=true]"},
        MessageTextCase{"NullLoginRequest", std::make_shared<LoginRequest>(), "LoginRequest[Null]"},
        MessageTextCase{"InitConnectionRequestShowsOnlyTheSessionIdLength",
                     std::make_shared<InitConnectionRequest>(5, QByteArray("0123456789abcdef")),
                     "InitConnectionRequest[requestId()=5, m_userSessionId.size()=16]"},
        MessageTextCase{"InitConnectionResponseForResponseCreation",
                     std::make_shared<InitConnectionResponse>(9, ResponseError::commonError("Denied")),
                     "InitConnectionResponse[requestId()=9, error()=ResponseError[m_errorCode.name()=CommonError, "
                     "m_errorText=Denied], m_status=3]"},
        MessageTextCase{"PingResponseForResponseCreation", std::make_shared<PingResponse>(2, ResponseError()),
                     "PingResponse[requestId()=2, error()=" + noErrorText
                        + ", m_clientTimestampUtcInMillis=0, m_serverTimestampUtcInMillis=0]"},
        MessageTextCase{"UdpCryptKeyChangedEventShowsOnlyTheKeyLength",
                     std::make_shared<UdpCryptKeyChangedEvent>(QByteArray(16, '\x5a')),
                     "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=16]"},
        MessageTextCase{"NullDataSyncRequiredEvent", std::make_shared<DataSyncRequiredEvent>(),
                     "DataSyncRequiredEvent[Null]"},
        MessageTextCase{"DataSyncRequiredEventAsSent", std::make_shared<DataSyncRequiredEvent>(false),
                     "DataSyncRequiredEvent[]"},
        MessageTextCase{"SetPresenceStatusResponse", std::make_shared<SetPresenceStatusResponse>(1, ResponseError()),
                     "SetPresenceStatusResponse[requestId()=1, error()=" + noErrorText + "]"},
        MessageTextCase{"SetPresenceStatusRequestShowsTheStatusName",
                     std::make_shared<SetPresenceStatusRequest>(2, PresenceStatus::BusyMeeting),
                     "SetPresenceStatusRequest[requestId()=2, m_presenceStatus.name()=BusyMeeting]"},
        MessageTextCase{"NullSetPresenceStatusRequest", std::make_shared<SetPresenceStatusRequest>(),
                     "SetPresenceStatusRequest[Null]"},
        MessageTextCase{"NullSetUserSessionSettingsRequest", std::make_shared<SetUserSessionSettingsRequest>(),
                     "SetUserSessionSettingsRequest[Null]"}),
    rowName<MessageTextCase>);

// Separates two defaults of the same flag. A login read from three items counts as signed by
// production, as the read table shows, but a null login answers false, so a caller that forgets to
// check isNull() does not get the permissive-looking value.
TEST(ConnectionMessagesTest, NullLoginRequestIsNotSignedByProduction)
{
    EXPECT_FALSE(LoginRequest().isClientSignedByProductionCertificate());
    EXPECT_EQ(LoginRequest().clientType(), ClientType::Unknown);
    // A request id alone is too short for a login. The refused read has to answer like a
    // default-constructed message, without the true that an accepted message gets when the flag is
    // absent.
    EXPECT_TRUE(LoginRequest::fromArgs(Items().int32(1)).isNull());
    EXPECT_FALSE(LoginRequest::fromArgs(Items().int32(1)).isClientSignedByProductionCertificate());
}

// The password is absent from toString() and the token shows just its length, so the read table
// cannot tell whether their contents arrive intact. The accessors are compared here instead.
TEST(ConnectionMessagesTest, LoginRequestReadsItsCredentials)
{
    // Five items are the shortest list from which the client type and the token are read; Int8 6
    // maps to Web.
    const LoginRequest request = LoginRequest::fromArgs(Items().int32(1).string("alice").string("pw").int8(6)
        .string("t"));
    EXPECT_EQ(request.userName(), "alice");
    EXPECT_EQ(request.password(), "pw");
    EXPECT_EQ(request.clientType(), ClientType::Web);
    EXPECT_EQ(request.clientDeviceToken(), "t");
}

// Reading tolerates short lists, but writing does not produce them: even default-constructed
// messages emit their optional items. A HandshakeRequest can be read from two items and still
// writes five, namely id, version, host, port and types. Because position gives an item its
// meaning, leaving one out would shift those after it. A changed count here therefore means a
// changed wire format, which peers reading by index would notice.
TEST(ConnectionMessagesTest, OptionalItemsAreAlwaysWritten)
{
    EXPECT_EQ(HandshakeRequest().toArgs().count(), 5);
    // The eight items are the id, the error, the two protocol versions, the redirect host and
    // port, the server id and the type list.
    EXPECT_EQ(HandshakeResponse().toArgs().count(), 8);
    EXPECT_EQ(PingRequest().toArgs().count(), 3);
    // Id and two timestamps. There is no place for the error that the class also carries, which
    // the next test relies on.
    EXPECT_EQ(PingResponse().toArgs().count(), 3);
    EXPECT_EQ(LoginRequest().toArgs().count(), 6);
    // Id and status, again without an error item.
    EXPECT_EQ(InitConnectionResponse().toArgs().count(), 2);
    // An empty list is the complete form of this event, so zero items do not mean a null message;
    // the read table accepts it the same way.
    EXPECT_EQ(DataSyncRequiredEvent(false).toArgs().count(), 0);
}

// Both classes accept an error in their constructor and print it, yet toArgs() leaves it out. A
// round trip therefore turns the error "lost" into the default ResponseError while the message
// itself stays valid. Code on the receiving side cannot learn of a failed ping through error().
TEST(ConnectionMessagesTest, ResponsesWithoutErrorItemReadBackWithNoError)
{
    const PingResponse ping = PingResponse::fromArgs(PingResponse(4, ResponseError::commonError("lost")).toArgs());
    EXPECT_FALSE(ping.isNull());
    EXPECT_EQ(ping.error(), ResponseError());
    // The same round trip for a response that has a status besides the error.
    const InitConnectionResponse init =
        InitConnectionResponse::fromArgs(InitConnectionResponse(4, ResponseError::commonError("lost")).toArgs());
    EXPECT_FALSE(init.isNull());
    EXPECT_EQ(init.error(), ResponseError());
    // The status is what survives of the failure. The constructor that takes an error sets
    // UnknownError, the value printed as 3 in the tables above, and that item is written and read
    // back.
    EXPECT_EQ(init.status(), InitConnectionResponse::UnknownError);
}

// A peer receives compressed messages only once its handshake, read from its bytes, lists the compression mark.
class HandshakeCompressionTest : public testing::TestWithParam<bool>
{
};

// Plays both sides of a handshake in one process: the client's bytes are read as a server would
// read them, and the answer is written according to what was read, not according to the test
// parameter. The parameter serves to build the request and to state the expectations.
TEST_P(HandshakeCompressionTest, HandshakeResponseIsCompressedExactlyWhenTheClientListsTheMark)
{
    const bool clientListsMark = GetParam();
    // Neither of these types is the mark, so with a false parameter the client announces no
    // support for compression.
    QList<qint16> clientTypes{NetworkMessageType::HandshakeRequest, NetworkMessageType::LoginRequest};
    if (clientListsMark)
        clientTypes.append(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
    const HandshakeRequest sent(1, 21, HostPort("chat.example.com", 8443), clientTypes);

    // The request itself goes out uncompressed, so the list being tested is not needed to read it.
    // The reader returns a base pointer that the unique_ptr takes over.
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(sent.toByteArray(false)));
    ASSERT_NE(read, nullptr);
    // static_cast does not check the real type, so this ASSERT has to come before the cast below.
    ASSERT_EQ(read->type(), NetworkMessageType::HandshakeRequest);
    const auto &request = static_cast<const HandshakeRequest &>(*read);
    EXPECT_EQ(request.isCompressionSupportedByClient(), clientListsMark);

    // The server lists its types in full in both runs, the mark included. With the server's side
    // held constant, a difference in the response bytes can come from the client's list alone.
    QList<qint16> serverTypes;
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        serverTypes.append(type.value());
    // Guards that premise: were the mark missing from allValues(), the uncompressed run could no
    // longer show that the server's own support is not enough.
    ASSERT_TRUE(serverTypes.contains(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
    const HandshakeResponse response(request.requestId(), ResponseError(), 21, 21, HostPort(), QByteArray("id"),
                                     serverTypes);
    // The flag comes from the request that was read back, which ties the response's form to the
    // client's bytes.
    const QByteArray bytes = response.toByteArray(request.isCompressionSupportedByClient());
    // A compressed message starts with the mark, 007f, and carries its own type after it. An
    // uncompressed one starts directly with its type, here 0200 for HandshakeResponse.
    EXPECT_EQ(bytes.left(2).toHex(), clientListsMark ? "007f" : "0200");

    // No flag is passed for reading, because the leading bytes tell which form follows. The same
    // call has to handle both runs.
    const std::unique_ptr<NetworkMessage> back(NetworkMessage::createFromByteArray(bytes));
    ASSERT_NE(back, nullptr);
    // Comparing the whole list, order included, shows that the payload came through unchanged in
    // either form.
    EXPECT_EQ(static_cast<const HandshakeResponse &>(*back).networkMessageTypesSupportedByServer(), serverTypes);
}

// Bool() supplies false and then true, and the generator gives the two runs readable names in
// place of the default ones.
INSTANTIATE_TEST_SUITE_P(Connection, HandshakeCompressionTest, testing::Bool(),
                        [](const testing::TestParamInfo<bool> &info) {
                            return info.param ? std::string("ClientListsTheMark") : std::string("ClientLacksTheMark");
                        });

} // namespace
