#include "messages/options/PushNotificationOptionsRequest.h"
#include "messages/options/PushNotificationOptionsResponse.h"
#include "messages/options/ServerSslOptionsRequest.h"
#include "messages/options/ServerSslOptionsResponse.h"
#include "messages/options/SetPushNotificationOptionsRequest.h"
#include "messages/options/SetServerSslOptionsRequest.h"
#include "messages/options/SetSmtpServerOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/options/SmtpServerOptionsRequest.h"
#include "messages/options/SmtpServerOptionsResponse.h"
#include "messages/options/TestPushNotificationRequest.h"
#include "messages/options/UserSelfRegistrationOptionsRequest.h"
#include "messages/options/UserSelfRegistrationOptionsResponse.h"

#include "MessageReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QString sslPrivateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEsecret\n-----END PRIVATE KEY-----");
const QString sslKeyPassword = QStringLiteral("key-secret");
const QString smtpLoginPassword = QStringLiteral("smtp-secret");

ServerSslOptions secretSslOptions()
{
    return ServerSslOptions(true, QStringLiteral("CERT"), sslPrivateKey, sslKeyPassword);
}

SmtpServerOptions secretSmtpOptions()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 587, QStringLiteral("mailer"), smtpLoginPassword,
                             QStringLiteral("server@example.org"), QStringLiteral("Server"), false, true);
}

// The records' text forms, written out: secrets print as lengths only.
const QString secretSslOptionsText = QStringLiteral(
    "ServerSslOptions[m_isUseCaCertificateForSsl=true, m_caCertificateInPem=CERT, "
    "m_caCertificatePrivateKey.length()=64, m_privateKeyPassword.length()=10]");
const QString pushEnabledText = QStringLiteral("PushNotificationOptions[m_isPushNotificationsEnabled=true]");
const QString selfRegistrationWithoutVerificationText = QStringLiteral(
    "UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=true, m_isEmailVerificationRequired=false]");

const QByteArray noArgListBytes("\x18\xff\xff", 3);

const ArgList readRequestWithInt64Id = Items().int64(1);
const ArgList sslSetWithoutFlag = Items().int32(2).bytes(secretSslOptions().toByteArray());
const ArgList sslSetDamaged = Items().int32(2).bytes(noArgListBytes).boolean(true);
const ArgList pushSetDamaged = Items().int32(3).bytes(noArgListBytes);
const ArgList pushSetEmpty = Items().int32(3).bytes(QByteArray());
const ArgList smtpSetCutShort = Items().int32(4).bytes(secretSmtpOptions().toByteArray().left(40));
const ArgList registrationSetWithOneFlag = Items().int32(5).bytes(Items().boolean(true).args().toByteArray());
const ArgList registrationSetWithoutRecord = Items().int32(5);
const ArgList smtpResponseWithoutRecord = Items().int32(6).bytes(QByteArray());
const ArgList testPushWithoutTarget = Items().int32(7);

const MessageReadCase optionsReadCases[] = {
    {"ReadRequestIgnoresExtraItems",
     readAs<ServerSslOptionsRequest>(),
     Items().int32(1).string("a").int64(2),
     false,
     QStringLiteral("ServerSslOptionsRequest[requestId()=1]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ReadRequestWithInt64IdIsWrong",
     readAs<SmtpServerOptionsRequest>(),
     readRequestWithInt64Id,
     true,
     QStringLiteral("SmtpServerOptionsRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SslSetRequestIsRead",
     readAs<SetServerSslOptionsRequest>(),
     Items().int32(2).bytes(secretSslOptions().toByteArray()).boolean(false),
     false,
     QStringLiteral(
         "SetServerSslOptionsRequest[requestId()=2, m_serverSslOptions=%1, m_changePrivateKeyPassword=false]")
         .arg(secretSslOptionsText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SslSetRequestWithoutFlagIsWrongAndHidesTheRecord",
     readAs<SetServerSslOptionsRequest>(),
     sslSetWithoutFlag,
     true,
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:2, ByteArray[%1]]")").arg(secretSslOptions().toByteArray().size())},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SslSetRequestWithDamagedRecordIsWrong",
     readAs<SetServerSslOptionsRequest>(),
     sslSetDamaged,
     true,
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"),
      QStringLiteral(R"(Wrong args: "ArgList[Int32:2, ByteArray[3], Bool:true]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SslSetRequestWithDamagedRecordAndNoFlagDoesNotDecodeTheRecord",
     readAs<SetServerSslOptionsRequest>(),
     Items().int32(2).bytes(noArgListBytes),
     true,
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:2, ByteArray[3]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"PushSetRequestWithNoArgListIsWrongRatherThanSwitchingPushOff",
     readAs<SetPushNotificationOptionsRequest>(),
     pushSetDamaged,
     true,
     QStringLiteral(
         "SetPushNotificationOptionsRequest[requestId()=0, m_pushNotificationOptions=PushNotificationOptions[Null]]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"), wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"PushSetRequestWithEmptyRecordIsWrong",
     readAs<SetPushNotificationOptionsRequest>(),
     pushSetEmpty,
     true,
     QStringLiteral(
         "SetPushNotificationOptionsRequest[requestId()=0, m_pushNotificationOptions=PushNotificationOptions[Null]]"),
     {QStringLiteral("Cannot read bool by index 0"), wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"PushSetRequestIsRead",
     readAs<SetPushNotificationOptionsRequest>(),
     Items().int32(3).bytes(PushNotificationOptions(true).toByteArray()),
     false,
     QStringLiteral("SetPushNotificationOptionsRequest[requestId()=3, m_pushNotificationOptions=%1]")
         .arg(pushEnabledText),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SmtpSetRequestWithRecordCutShortIsWrongRatherThanWipingTheSettings",
     readAs<SetSmtpServerOptionsRequest>(),
     smtpSetCutShort,
     true,
     QStringLiteral("SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=SmtpServerOptions[Null]]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"),
      QStringLiteral(R"(Wrong args: "ArgList[Int32:4, ByteArray[40]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationSetRequestWithOneFlagIsWrong",
     readAs<SetUserSelfRegistrationOptionsRequest>(),
     registrationSetWithOneFlag,
     true,
     QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=0, "
                    "m_userSelfRegistrationOptions=UserSelfRegistrationOptions[Null]]"),
     {QStringLiteral("Cannot read bool by index 1"), wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationSetRequestWithoutRecordIsWrong",
     readAs<SetUserSelfRegistrationOptionsRequest>(),
     registrationSetWithoutRecord,
     true,
     QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=0, "
                    "m_userSelfRegistrationOptions=UserSelfRegistrationOptions[Null]]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ResponseWithDamagedRecordCarriesTheNullRecord",
     readAs<PushNotificationOptionsResponse>(),
     Items().int32(3).bytes(QByteArray()).bytes(noArgListBytes),
     false,
     QStringLiteral("PushNotificationOptionsResponse[requestId()=3, error()=%1, "
                    "m_pushNotificationOptions=PushNotificationOptions[Null]]")
         .arg(noErrorText),
     {QStringLiteral("Cannot create ArgList from QByteArray")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SmtpResponseWithoutRecordIsWrong",
     readAs<SmtpServerOptionsResponse>(),
     smtpResponseWithoutRecord,
     true,
     QStringLiteral("SmtpServerOptionsResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"ResponseErrorIsReadBeforeTheRecord",
     readAs<UserSelfRegistrationOptionsResponse>(),
     Items().int32(8).bytes(QByteArray("\xff", 1)).bytes(UserSelfRegistrationOptions(true, false).toByteArray()),
     false,
     QStringLiteral("UserSelfRegistrationOptionsResponse[requestId()=8, error()=%1, m_userSelfRegistrationOptions=%2]")
         .arg(noErrorText, selfRegistrationWithoutVerificationText),
     {QStringLiteral("Invalid serializedResponseError")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"TestPushKeepsAnUnknownTarget",
     readAs<TestPushNotificationRequest>(),
     Items().int32(7).int32(7),
     false,
     QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=7, target=Unknown]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"TestPushWithoutTargetIsWrong",
     readAs<TestPushNotificationRequest>(),
     testPushWithoutTarget,
     true,
     QStringLiteral("TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
};

INSTANTIATE_TEST_SUITE_P(Options, MessageReadTest, testing::ValuesIn(optionsReadCases),
                         rowName<MessageReadCase>);

const MessageTextCase optionsTextCases[] = {
    {"SslResponseBuiltWithSecretsShowsThemEmptied",
     std::make_shared<ServerSslOptionsResponse>(1, ResponseError(), secretSslOptions()),
     QStringLiteral("ServerSslOptionsResponse[requestId()=1, error()=%1, m_serverSslOptions=ServerSslOptions["
                    "m_isUseCaCertificateForSsl=true, m_caCertificateInPem=CERT, m_caCertificatePrivateKey.length()=0, "
                    "m_privateKeyPassword.length()=0]]")
         .arg(noErrorText)},
    {"SslResponseWithoutSecrets",
     std::make_shared<ServerSslOptionsResponse>(1, ResponseError(), secretSslOptions().withoutSecrets()),
     QStringLiteral("ServerSslOptionsResponse[requestId()=1, error()=%1, m_serverSslOptions=ServerSslOptions["
                    "m_isUseCaCertificateForSsl=true, m_caCertificateInPem=CERT, m_caCertificatePrivateKey.length()=0, "
                    "m_privateKeyPassword.length()=0]]")
         .arg(noErrorText)},
    {"NullSmtpSetRequestListsItsFields", std::make_shared<SetSmtpServerOptionsRequest>(),
     QStringLiteral("SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=SmtpServerOptions[Null]]")},
    {"NullSslSetRequestListsItsFields", std::make_shared<SetServerSslOptionsRequest>(),
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]")},
    {"NullTestPushRequestListsItsFields", std::make_shared<TestPushNotificationRequest>(),
     QStringLiteral("TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]")},
    {"TestPushToAllUsers",
     std::make_shared<TestPushNotificationRequest>(3, TestPushNotificationRequest::AllUsers),
     QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=3, target=AllUsers]")},
    {"NullReadRequestIsShort", std::make_shared<PushNotificationOptionsRequest>(),
     QStringLiteral("PushNotificationOptionsRequest[Null]")},
    {"NullResponseIsShort", std::make_shared<SmtpServerOptionsResponse>(),
     QStringLiteral("SmtpServerOptionsResponse[Null]")},
    {"RegistrationOptionsResponse",
     std::make_shared<UserSelfRegistrationOptionsResponse>(4, ResponseError(),
                                                          UserSelfRegistrationOptions(true, false)),
     QStringLiteral("UserSelfRegistrationOptionsResponse[requestId()=4, error()=%1, m_userSelfRegistrationOptions="
                    "UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=true, "
                    "m_isEmailVerificationRequired=false]]")
         .arg(noErrorText)},
};

INSTANTIATE_TEST_SUITE_P(Options, MessageTextTest, testing::ValuesIn(optionsTextCases),
                         rowName<MessageTextCase>);

TEST(OptionsMessagesTest, NoTextOrLineShowsASecret)
{
    LogCapture log;
    const QStringList texts = {
        ServerSslOptionsResponse(1, ResponseError(), secretSslOptions()).toString(),
        SetServerSslOptionsRequest(2, secretSslOptions(), true).toString(),
        SmtpServerOptionsResponse(3, ResponseError(), secretSmtpOptions()).toString(),
        SetSmtpServerOptionsRequest(4, secretSmtpOptions()).toString(),
    };
    // Each list is wrong by one mistyped item beside the record.
    ServerSslOptionsResponse::fromArgs(Items().int64(1).bytes(QByteArray()).bytes(secretSslOptions().toByteArray()));
    SetServerSslOptionsRequest::fromArgs(Items().int32(2).bytes(secretSslOptions().toByteArray()).int8(1));
    SmtpServerOptionsResponse::fromArgs(Items().int64(3).bytes(QByteArray()).bytes(secretSmtpOptions().toByteArray()));
    SetSmtpServerOptionsRequest::fromArgs(Items().int64(4).bytes(secretSmtpOptions().toByteArray()));
    EXPECT_EQ(log.count(QtCriticalMsg), 4);
    for (const QString &secret : {QStringLiteral("secret"), sslKeyPassword, smtpLoginPassword}) {
        EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, secret)) << secret.toStdString();
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    }
}

TEST(OptionsMessagesTest, RecordsWithEmptiedSecretsTravelAsTheyAre)
{
    const ServerSslOptions sent = secretSslOptions().withoutSecrets();
    const ServerSslOptionsResponse read =
        ServerSslOptionsResponse::fromArgs(ServerSslOptionsResponse(1, ResponseError(), sent).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.serverSslOptions().caCertificateInPem(), sent.caCertificateInPem());
    EXPECT_TRUE(read.serverSslOptions().caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(read.serverSslOptions().privateKeyPassword().isEmpty());
    const SmtpServerOptionsResponse smtp = SmtpServerOptionsResponse::fromArgs(
        SmtpServerOptionsResponse(2, ResponseError(), secretSmtpOptions().withoutSecrets()).toArgs());
    EXPECT_FALSE(smtp.isNull());
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerHost(), QStringLiteral("mail.example.org"));
    EXPECT_TRUE(smtp.smtpServerOptions().password().isEmpty());
}

TEST(OptionsMessagesTest, ResponsesNeverCarryASecretOnTheWire)
{
    const ServerSslOptionsResponse ssl = ServerSslOptionsResponse::fromArgs(
        ServerSslOptionsResponse(1, ResponseError(), secretSslOptions()).toArgs());
    EXPECT_EQ(ssl.serverSslOptions().caCertificateInPem(), secretSslOptions().caCertificateInPem());
    EXPECT_TRUE(ssl.serverSslOptions().caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(ssl.serverSslOptions().privateKeyPassword().isEmpty());
    const SmtpServerOptionsResponse smtp =
        SmtpServerOptionsResponse::fromArgs(SmtpServerOptionsResponse(2, ResponseError(), secretSmtpOptions()).toArgs());
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerHost(), QStringLiteral("mail.example.org"));
    EXPECT_TRUE(smtp.smtpServerOptions().password().isEmpty());
}

TEST(OptionsMessagesTest, SetRequestsCarryTheSecretsTheySet)
{
    const SetServerSslOptionsRequest ssl =
        SetServerSslOptionsRequest::fromArgs(SetServerSslOptionsRequest(2, secretSslOptions(), true).toArgs());
    EXPECT_EQ(ssl.serverSslOptions().caCertificatePrivateKey(), sslPrivateKey);
    EXPECT_EQ(ssl.serverSslOptions().privateKeyPassword(), sslKeyPassword);
    EXPECT_TRUE(ssl.changePrivateKeyPassword());
    const SetSmtpServerOptionsRequest smtp =
        SetSmtpServerOptionsRequest::fromArgs(SetSmtpServerOptionsRequest(4, secretSmtpOptions()).toArgs());
    EXPECT_EQ(smtp.smtpServerOptions().password(), smtpLoginPassword);
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerPort(), 587);
}

TEST(OptionsMessagesTest, NullRecordIsWrittenWithItsFieldsAndReadBackAsARecord)
{
    const ArgList args = PushNotificationOptionsResponse(3, ResponseError(), PushNotificationOptions()).toArgs();
    EXPECT_EQ(args, Items().int32(3).bytes(QByteArray()).bytes(PushNotificationOptions().toByteArray()));
    const PushNotificationOptionsResponse read = PushNotificationOptionsResponse::fromArgs(args);
    EXPECT_FALSE(read.pushNotificationOptions().isNull());
    EXPECT_FALSE(read.pushNotificationOptions().isPushNotificationsEnabled());
}

TEST(OptionsMessagesTest, NoResponseIsMadeForARefusedOptionRequest)
{
    EXPECT_TRUE(Response::create(SetSmtpServerOptionsRequest(), ResponseError::commonError("x")).isNull());
    EXPECT_TRUE(Response::create(TestPushNotificationRequest(), ResponseError::commonError("x")).isNull());
}

} // namespace
