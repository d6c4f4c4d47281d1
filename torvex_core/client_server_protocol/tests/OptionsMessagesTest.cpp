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

#include "FamilyReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const QString privateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEsecret\n-----END PRIVATE KEY-----");
const QString keyPassword = QStringLiteral("key-secret");
const QString smtpPassword = QStringLiteral("smtp-secret");

ServerSslOptions sslOptions()
{
    return ServerSslOptions(true, QStringLiteral("CERT"), privateKey, keyPassword);
}

SmtpServerOptions smtpOptions()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 587, QStringLiteral("mailer"), smtpPassword,
                             QStringLiteral("server@example.org"), QStringLiteral("Server"), false, true);
}

const QByteArray noArgListBytes("\x18\xff\xff", 3);
const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

const ArgList readRequestWithInt64Id = wireArgs({qint64(1)});
const ArgList sslSetWithoutFlag = wireArgs({qint32(2), sslOptions().toByteArray()});
const ArgList sslSetDamaged = wireArgs({qint32(2), noArgListBytes, true});
const ArgList pushSetDamaged = wireArgs({qint32(3), noArgListBytes});
const ArgList pushSetEmpty = wireArgs({qint32(3), QByteArray()});
const ArgList smtpSetCutShort = wireArgs({qint32(4), smtpOptions().toByteArray().left(40)});
const ArgList registrationSetWithOneFlag = wireArgs({qint32(5), wireArgs({true}).toByteArray()});
const ArgList registrationSetWithoutRecord = wireArgs({qint32(5)});
const ArgList smtpResponseWithoutRecord = wireArgs({qint32(6), QByteArray()});
const ArgList testPushWithoutTarget = wireArgs({qint32(7)});

const FamilyReadCase optionsReadCases[] = {
    {"ReadRequestIgnoresExtraItems",
     readOutcome<ServerSslOptionsRequest>,
     wireArgs({qint32(1), QStringLiteral("a"), qint64(2)}),
     false,
     QStringLiteral("ServerSslOptionsRequest[requestId()=1]"),
     {}},
    {"ReadRequestWithInt64IdIsWrong",
     readOutcome<SmtpServerOptionsRequest>,
     readRequestWithInt64Id,
     true,
     QStringLiteral("SmtpServerOptionsRequest[Null]"),
     {wrongArgsLine(readRequestWithInt64Id)}},
    {"SslSetRequestIsRead",
     readOutcome<SetServerSslOptionsRequest>,
     wireArgs({qint32(2), sslOptions().toByteArray(), false}),
     false,
     QStringLiteral(
         "SetServerSslOptionsRequest[requestId()=2, m_serverSslOptions=%1, m_changePrivateKeyPassword=false]")
         .arg(sslOptions().toString()),
     {}},
    {"SslSetRequestWithoutFlagIsWrongAndHidesTheRecord",
     readOutcome<SetServerSslOptionsRequest>,
     sslSetWithoutFlag,
     true,
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:2, ByteArray[%1]]")").arg(sslOptions().toByteArray().size())}},
    {"SslSetRequestWithDamagedRecordIsWrong",
     readOutcome<SetServerSslOptionsRequest>,
     sslSetDamaged,
     true,
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"),
      QStringLiteral(R"(Wrong args: "ArgList[Int32:2, ByteArray[3], Bool:true]")")}},
    {"PushSetRequestWithNoArgListIsWrongRatherThanSwitchingPushOff",
     readOutcome<SetPushNotificationOptionsRequest>,
     pushSetDamaged,
     true,
     QStringLiteral(
         "SetPushNotificationOptionsRequest[requestId()=0, m_pushNotificationOptions=PushNotificationOptions[Null]]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"), wrongArgsLine(pushSetDamaged)}},
    {"PushSetRequestWithEmptyRecordIsWrong",
     readOutcome<SetPushNotificationOptionsRequest>,
     pushSetEmpty,
     true,
     QStringLiteral(
         "SetPushNotificationOptionsRequest[requestId()=0, m_pushNotificationOptions=PushNotificationOptions[Null]]"),
     {QStringLiteral("Cannot read bool by index 0"), wrongArgsLine(pushSetEmpty)}},
    {"PushSetRequestIsRead",
     readOutcome<SetPushNotificationOptionsRequest>,
     wireArgs({qint32(3), PushNotificationOptions(true).toByteArray()}),
     false,
     QStringLiteral("SetPushNotificationOptionsRequest[requestId()=3, m_pushNotificationOptions=%1]")
         .arg(PushNotificationOptions(true).toString()),
     {}},
    {"SmtpSetRequestWithRecordCutShortIsWrongRatherThanWipingTheSettings",
     readOutcome<SetSmtpServerOptionsRequest>,
     smtpSetCutShort,
     true,
     QStringLiteral("SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=SmtpServerOptions[Null]]"),
     {QStringLiteral("Cannot create ArgList from QByteArray"),
      QStringLiteral(R"(Wrong args: "ArgList[Int32:4, ByteArray[40]]")")}},
    {"RegistrationSetRequestWithOneFlagIsWrong",
     readOutcome<SetUserSelfRegistrationOptionsRequest>,
     registrationSetWithOneFlag,
     true,
     QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=0, "
                    "m_userSelfRegistrationOptions=UserSelfRegistrationOptions[Null]]"),
     {QStringLiteral("Cannot read bool by index 1"), wrongArgsLine(registrationSetWithOneFlag)}},
    {"RegistrationSetRequestWithoutRecordIsWrong",
     readOutcome<SetUserSelfRegistrationOptionsRequest>,
     registrationSetWithoutRecord,
     true,
     QStringLiteral("SetUserSelfRegistrationOptionsRequest[requestId()=0, "
                    "m_userSelfRegistrationOptions=UserSelfRegistrationOptions[Null]]"),
     {wrongArgsLine(registrationSetWithoutRecord)}},
    {"ResponseWithDamagedRecordCarriesTheNullRecord",
     readOutcome<PushNotificationOptionsResponse>,
     wireArgs({qint32(3), QByteArray(), noArgListBytes}),
     false,
     QStringLiteral("PushNotificationOptionsResponse[requestId()=3, error()=%1, "
                    "m_pushNotificationOptions=PushNotificationOptions[Null]]")
         .arg(noErrorText),
     {QStringLiteral("Cannot create ArgList from QByteArray")}},
    {"SmtpResponseWithoutRecordIsWrong",
     readOutcome<SmtpServerOptionsResponse>,
     smtpResponseWithoutRecord,
     true,
     QStringLiteral("SmtpServerOptionsResponse[Null]"),
     {wrongArgsLine(smtpResponseWithoutRecord)}},
    {"ResponseErrorIsReadBeforeTheRecord",
     readOutcome<UserSelfRegistrationOptionsResponse>,
     wireArgs({qint32(8), QByteArray("\xff", 1), UserSelfRegistrationOptions(true, false).toByteArray()}),
     false,
     QStringLiteral("UserSelfRegistrationOptionsResponse[requestId()=8, error()=%1, m_userSelfRegistrationOptions=%2]")
         .arg(noErrorText, UserSelfRegistrationOptions(true, false).toString()),
     {QStringLiteral("Invalid serializedResponseError")}},
    {"TestPushKeepsAnUnknownTarget",
     readOutcome<TestPushNotificationRequest>,
     wireArgs({qint32(7), qint32(7)}),
     false,
     QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=7, target=Unknown]"),
     {}},
    {"TestPushWithoutTargetIsWrong",
     readOutcome<TestPushNotificationRequest>,
     testPushWithoutTarget,
     true,
     QStringLiteral("TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]"),
     {wrongArgsLine(testPushWithoutTarget)}},
};

class OptionsReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(OptionsReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsReadTest, testing::ValuesIn(optionsReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

const FamilyTextCase optionsTextCases[] = {
    {"SslResponseBuiltWithSecretsShowsThemEmptied",
     [] { return ServerSslOptionsResponse(1, ResponseError(), sslOptions()).toString(); },
     QStringLiteral("ServerSslOptionsResponse[requestId()=1, error()=%1, m_serverSslOptions=%2]")
         .arg(noErrorText, sslOptions().withoutSecrets().toString())},
    {"SslResponseWithoutSecrets",
     [] { return ServerSslOptionsResponse(1, ResponseError(), sslOptions().withoutSecrets()).toString(); },
     QStringLiteral("ServerSslOptionsResponse[requestId()=1, error()=%1, m_serverSslOptions=%2]")
         .arg(noErrorText, sslOptions().withoutSecrets().toString())},
    {"NullSmtpSetRequestListsItsFields", [] { return SetSmtpServerOptionsRequest().toString(); },
     QStringLiteral("SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=SmtpServerOptions[Null]]")},
    {"NullSslSetRequestListsItsFields", [] { return SetServerSslOptionsRequest().toString(); },
     QStringLiteral("SetServerSslOptionsRequest[requestId()=0, m_serverSslOptions=ServerSslOptions[Null], "
                    "m_changePrivateKeyPassword=false]")},
    {"NullTestPushRequestListsItsFields", [] { return TestPushNotificationRequest().toString(); },
     QStringLiteral("TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]")},
    {"TestPushToAllUsers",
     [] { return TestPushNotificationRequest(3, TestPushNotificationRequest::AllUsers).toString(); },
     QStringLiteral("TestPushNotificationRequest[isNull=false, requestId=3, target=AllUsers]")},
    {"NullReadRequestIsShort", [] { return PushNotificationOptionsRequest().toString(); },
     QStringLiteral("PushNotificationOptionsRequest[Null]")},
    {"NullResponseIsShort", [] { return SmtpServerOptionsResponse().toString(); },
     QStringLiteral("SmtpServerOptionsResponse[Null]")},
    {"RegistrationOptionsResponse",
     [] {
         return UserSelfRegistrationOptionsResponse(4, ResponseError(), UserSelfRegistrationOptions(true, false))
             .toString();
     },
     QStringLiteral("UserSelfRegistrationOptionsResponse[requestId()=4, error()=%1, m_userSelfRegistrationOptions=%2]")
         .arg(noErrorText, UserSelfRegistrationOptions(true, false).toString())},
};

class OptionsTextTest : public testing::TestWithParam<FamilyTextCase>
{
};

TEST_P(OptionsTextTest, PrintsAsTheTableSays)
{
    EXPECT_EQ(GetParam().text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsTextTest, testing::ValuesIn(optionsTextCases),
                         [](const testing::TestParamInfo<FamilyTextCase> &info) { return std::string(info.param.name); });

TEST(OptionsMessagesTest, NoTextOrLineShowsASecret)
{
    LogCapture log;
    const QStringList texts = {
        ServerSslOptionsResponse(1, ResponseError(), sslOptions()).toString(),
        SetServerSslOptionsRequest(2, sslOptions(), true).toString(),
        SmtpServerOptionsResponse(3, ResponseError(), smtpOptions()).toString(),
        SetSmtpServerOptionsRequest(4, smtpOptions()).toString(),
    };
    // Each list is wrong by one mistyped item beside the record.
    ServerSslOptionsResponse::fromArgs(wireArgs({qint64(1), QByteArray(), sslOptions().toByteArray()}));
    SetServerSslOptionsRequest::fromArgs(wireArgs({qint32(2), sslOptions().toByteArray(), qint8(1)}));
    SmtpServerOptionsResponse::fromArgs(wireArgs({qint64(3), QByteArray(), smtpOptions().toByteArray()}));
    SetSmtpServerOptionsRequest::fromArgs(wireArgs({qint64(4), smtpOptions().toByteArray()}));
    EXPECT_EQ(log.count(QtCriticalMsg), 4);
    for (const QString &secret : {QStringLiteral("secret"), keyPassword, smtpPassword}) {
        EXPECT_FALSE(log.containsSubstring(QtCriticalMsg, secret)) << secret.toStdString();
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    }
}

TEST(OptionsMessagesTest, RecordsWithEmptiedSecretsTravelAsTheyAre)
{
    const ServerSslOptions sent = sslOptions().withoutSecrets();
    const ServerSslOptionsResponse read =
        ServerSslOptionsResponse::fromArgs(ServerSslOptionsResponse(1, ResponseError(), sent).toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.serverSslOptions().caCertificateInPem(), sent.caCertificateInPem());
    EXPECT_TRUE(read.serverSslOptions().caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(read.serverSslOptions().privateKeyPassword().isEmpty());
    const SmtpServerOptionsResponse smtp = SmtpServerOptionsResponse::fromArgs(
        SmtpServerOptionsResponse(2, ResponseError(), smtpOptions().withoutSecrets()).toArgs());
    EXPECT_FALSE(smtp.isNull());
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerHost(), QStringLiteral("mail.example.org"));
    EXPECT_TRUE(smtp.smtpServerOptions().password().isEmpty());
}

TEST(OptionsMessagesTest, ResponsesNeverCarryASecretOnTheWire)
{
    const ServerSslOptionsResponse ssl = ServerSslOptionsResponse::fromArgs(
        ServerSslOptionsResponse(1, ResponseError(), sslOptions()).toArgs());
    EXPECT_EQ(ssl.serverSslOptions().caCertificateInPem(), sslOptions().caCertificateInPem());
    EXPECT_TRUE(ssl.serverSslOptions().caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(ssl.serverSslOptions().privateKeyPassword().isEmpty());
    const SmtpServerOptionsResponse smtp =
        SmtpServerOptionsResponse::fromArgs(SmtpServerOptionsResponse(2, ResponseError(), smtpOptions()).toArgs());
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerHost(), QStringLiteral("mail.example.org"));
    EXPECT_TRUE(smtp.smtpServerOptions().password().isEmpty());
}

TEST(OptionsMessagesTest, SetRequestsCarryTheSecretsTheySet)
{
    const SetServerSslOptionsRequest ssl =
        SetServerSslOptionsRequest::fromArgs(SetServerSslOptionsRequest(2, sslOptions(), true).toArgs());
    EXPECT_EQ(ssl.serverSslOptions().caCertificatePrivateKey(), privateKey);
    EXPECT_EQ(ssl.serverSslOptions().privateKeyPassword(), keyPassword);
    EXPECT_TRUE(ssl.changePrivateKeyPassword());
    const SetSmtpServerOptionsRequest smtp =
        SetSmtpServerOptionsRequest::fromArgs(SetSmtpServerOptionsRequest(4, smtpOptions()).toArgs());
    EXPECT_EQ(smtp.smtpServerOptions().password(), smtpPassword);
    EXPECT_EQ(smtp.smtpServerOptions().smtpServerPort(), 587);
}

TEST(OptionsMessagesTest, NullRecordIsWrittenWithItsFieldsAndReadBackAsARecord)
{
    const ArgList args = PushNotificationOptionsResponse(3, ResponseError(), PushNotificationOptions()).toArgs();
    EXPECT_EQ(args, wireArgs({qint32(3), QByteArray(), PushNotificationOptions().toByteArray()}));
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
