#include "messages/registration/CheckEmailAddressVerificationCodeRequest.h"
#include "messages/registration/CheckEmailAddressVerificationCodeResponse.h"
#include "messages/registration/IsUserNameAvailableRequest.h"
#include "messages/registration/IsUserNameAvailableResponse.h"
#include "messages/registration/SendEmailAddressVerificationCodeRequest.h"
#include "messages/registration/SendEmailAddressVerificationCodeResponse.h"
#include "messages/registration/UserSelfRegistrationRequest.h"
#include "messages/registration/UserSelfRegistrationRequirementsRequest.h"
#include "messages/registration/UserSelfRegistrationRequirementsResponse.h"
#include "messages/registration/UserSelfRegistrationResponse.h"

#include "FamilyReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

const ArgList requirementsWithInt64Id = wireArgs({qint64(1)});
const ArgList availabilityFlagAsInt8 = wireArgs({qint32(2), qint8(1)});
const ArgList sendCodeResponseWithoutText = wireArgs({qint32(3), qint8(7)});
const ArgList checkCodeOfThreeItems = wireArgs({qint32(4), QStringLiteral("zoe"), QStringLiteral("zoe@example.org")});
const ArgList checkCodeAsInt32 =
    wireArgs({qint32(4), QStringLiteral("zoe"), QStringLiteral("zoe@example.org"), qint32(123456)});
const ArgList registrationWithInt32Code = wireArgs(
    {qint32(5), QStringLiteral("zoe"), QStringLiteral("pa55word"), QStringLiteral("zoe@example.org"), qint32(1)});
const ArgList registrationWithoutName = wireArgs({qint32(5)});

const FamilyReadCase registrationReadCases[] = {
    {"RequirementsRequestOfTwoItemsIsRead",
     readOutcome<UserSelfRegistrationRequirementsRequest>,
     wireArgs({qint32(1), QStringLiteral("anything")}),
     false,
     QStringLiteral("UserSelfRegistrationRequirementsRequest[requestId()=1]"),
     {}},
    {"RequirementsRequestWithInt64IdIsWrong",
     readOutcome<UserSelfRegistrationRequirementsRequest>,
     requirementsWithInt64Id,
     true,
     QStringLiteral("UserSelfRegistrationRequirementsRequest[Null]"),
     {wrongArgsLine(requirementsWithInt64Id)}},
    {"RequirementsResponseCarriesNoErrorItem",
     readOutcome<UserSelfRegistrationRequirementsResponse>,
     wireArgs({qint32(1), true, false}),
     false,
     QStringLiteral("UserSelfRegistrationRequirementsResponse[requestId()=1, m_isUserSelfRegistrationEnabled=true, "
                    "m_isEmailVerificationRequired=false]"),
     {}},
    {"NameAvailabilityRequestShowsNoId",
     readOutcome<IsUserNameAvailableRequest>,
     wireArgs({qint32(2), QStringLiteral("zoe")}),
     false,
     QStringLiteral("IsUserNameAvailableRequest[m_userName=zoe]"),
     {}},
    {"NameAvailabilityResponseShowsNoErrorBeforeTheFlag",
     readOutcome<IsUserNameAvailableResponse>,
     wireArgs({qint32(2), true}),
     false,
     QStringLiteral("IsUserNameAvailableResponse[requestId()=2, "
                    "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=], m_isUserNameAvailable=true]"),
     {}},
    {"NameAvailabilityFlagAsInt8IsWrong",
     readOutcome<IsUserNameAvailableResponse>,
     availabilityFlagAsInt8,
     true,
     QStringLiteral("IsUserNameAvailableResponse[Null]"),
     {wrongArgsLine(availabilityFlagAsInt8)}},
    {"SendCodeRequestIsRead",
     readOutcome<SendEmailAddressVerificationCodeRequest>,
     wireArgs({qint32(3), QStringLiteral("zoe"), QStringLiteral("zoe@example.org")}),
     false,
     QStringLiteral(
         "SendEmailAddressVerificationCodeRequest[requestId()=3, m_userName=zoe, m_emailAddress=zoe@example.org]"),
     {}},
    {"SendCodeResponseTimedOut",
     readOutcome<SendEmailAddressVerificationCodeResponse>,
     wireArgs({qint32(3), qint8(7), QStringLiteral("no answer")}),
     false,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=3, "
                    "m_sendEmailAddressVerificationCodeError.name()=TimedOut, m_errorString=no answer]"),
     {}},
    {"SendCodeResponseOutsideTheTableIsUnspecified",
     readOutcome<SendEmailAddressVerificationCodeResponse>,
     wireArgs({qint32(3), qint8(9), QString()}),
     false,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=3, "
                    "m_sendEmailAddressVerificationCodeError.name()=UnspecifiedError, m_errorString=]"),
     {QStringLiteral("Unhandled case: 9")}},
    {"SendCodeResponseWithoutErrorTextIsWrong",
     readOutcome<SendEmailAddressVerificationCodeResponse>,
     sendCodeResponseWithoutText,
     true,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[Null]"),
     {wrongArgsLine(sendCodeResponseWithoutText)}},
    {"CheckCodeRequestShowsTheCodeLengthOnly",
     readOutcome<CheckEmailAddressVerificationCodeRequest>,
     wireArgs({qint32(4), QStringLiteral("zoe"), QStringLiteral("zoe@example.org"), QStringLiteral("123456")}),
     false,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[requestId()=4, m_userName=zoe, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]"),
     {}},
    {"CheckCodeRequestOfThreeItemsIsWrongAndShowsItsTexts",
     readOutcome<CheckEmailAddressVerificationCodeRequest>,
     checkCodeOfThreeItems,
     true,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[Null]"),
     {wrongArgsLine(checkCodeOfThreeItems)}},
    {"CheckCodeAsInt32IsWrongAndHidden",
     readOutcome<CheckEmailAddressVerificationCodeRequest>,
     checkCodeAsInt32,
     true,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:4, String[zoe], String[zoe@example.org], Int32[0]]")")}},
    {"CheckCodeResponseIsRead",
     readOutcome<CheckEmailAddressVerificationCodeResponse>,
     wireArgs({qint32(4), false}),
     false,
     QStringLiteral("CheckEmailAddressVerificationCodeResponse[requestId()=4, m_isVerificationCodeValid=false]"),
     {}},
    {"RegistrationRequestShowsLengthsOfPasswordAndCode",
     readOutcome<UserSelfRegistrationRequest>,
     wireArgs({qint32(5), QStringLiteral("zoe"), QStringLiteral("pa55word"), QStringLiteral("zoe@example.org"),
               QStringLiteral("123456")}),
     false,
     QStringLiteral("UserSelfRegistrationRequest[requestId()=5, m_userName=zoe, m_password.size()=8, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]"),
     {}},
    {"RegistrationWithMistypedCodeIsWrongAndHidesThePassword",
     readOutcome<UserSelfRegistrationRequest>,
     registrationWithInt32Code,
     true,
     QStringLiteral("UserSelfRegistrationRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:5, String[zoe], String[8], String[zoe@example.org], Int32[0]]")")}},
    {"RegistrationWithoutNameIsWrong",
     readOutcome<UserSelfRegistrationRequest>,
     registrationWithoutName,
     true,
     QStringLiteral("UserSelfRegistrationRequest[Null]"),
     {wrongArgsLine(registrationWithoutName)}},
    {"RegistrationResponseOutsideTheTableIsUnspecified",
     readOutcome<UserSelfRegistrationResponse>,
     wireArgs({qint32(5), qint8(9)}),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=UnspecifiedError]"),
     {QStringLiteral("Unhandled case: 9")}},
    {"RegistrationResponseWithNegativeOutcomeIsUnspecified",
     readOutcome<UserSelfRegistrationResponse>,
     wireArgs({qint32(5), qint8(-1)}),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=UnspecifiedError]"),
     {QStringLiteral("Unhandled case: -1")}},
    {"RegistrationResponseIsRead",
     readOutcome<UserSelfRegistrationResponse>,
     wireArgs({qint32(5), qint8(3)}),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=InvalidPassword]"),
     {}},
};

class RegistrationReadTest : public testing::TestWithParam<FamilyReadCase>
{
};

TEST_P(RegistrationReadTest, ReadsAsTheTableSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Registration, RegistrationReadTest, testing::ValuesIn(registrationReadCases),
                         [](const testing::TestParamInfo<FamilyReadCase> &info) { return std::string(info.param.name); });

const FamilyTextCase registrationTextCases[] = {
    {"NullResponseIsShort", [] { return UserSelfRegistrationResponse().toString(); },
     QStringLiteral("UserSelfRegistrationResponse[Null]")},
    {"NullSendCodeResponseCarriesNoError", [] { return SendEmailAddressVerificationCodeResponse().toString(); },
     QStringLiteral("SendEmailAddressVerificationCodeResponse[Null]")},
    {"SendCodeOutcomeNameKeepsItsSpelling",
     [] {
         return SendEmailAddressVerificationCodeResponse(
                    1, SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse, QString())
             .toString();
     },
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=1, "
                    "m_sendEmailAddressVerificationCodeError.name()=UsernameIsAlreadyInUse, m_errorString=]")},
    {"RegistrationRequestHidesPasswordAndCode",
     [] {
         return UserSelfRegistrationRequest(2, QStringLiteral("zoe"), QStringLiteral("12345678"),
                                            QStringLiteral("zoe@example.org"), QStringLiteral("654321"))
             .toString();
     },
     QStringLiteral("UserSelfRegistrationRequest[requestId()=2, m_userName=zoe, m_password.size()=8, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]")},
};

class RegistrationTextTest : public testing::TestWithParam<FamilyTextCase>
{
};

TEST_P(RegistrationTextTest, PrintsAsTheTableSays)
{
    EXPECT_EQ(GetParam().text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Registration, RegistrationTextTest, testing::ValuesIn(registrationTextCases),
                         [](const testing::TestParamInfo<FamilyTextCase> &info) { return std::string(info.param.name); });

struct OutcomeName
{
    int value;
    const char *name;
};

TEST(RegistrationOutcomeTest, EveryValueOfTheTablesHasItsName)
{
    const OutcomeName registration[] = {
        {0, "NoError"},         {1, "UserSelfRegistrationDisabled"},   {2, "InvalidUserName"},
        {3, "InvalidPassword"}, {4, "EmailAddressVerificationFailed"}, {5, "CannotCreateUserInDatabase"},
        {6, "UnspecifiedError"}};
    const OutcomeName sendCode[] = {{0, "NoError"},
                                    {1, "UserSelfRegistrationDisabled"},
                                    {2, "EmailAddressVerificationDisabled"},
                                    {3, "UsernameIsAlreadyInUse"},
                                    {4, "EmailAddressIsAlreadyInUse"},
                                    {5, "InvalidSmtpServerOptions"},
                                    {6, "EmailSendingError"},
                                    {7, "TimedOut"},
                                    {8, "UnspecifiedError"}};
    LogCapture log;
    for (const OutcomeName &entry : registration)
        EXPECT_EQ(UserSelfRegistrationError::fromInt(entry.value).name(), QLatin1String(entry.name)) << entry.value;
    for (const OutcomeName &entry : sendCode) {
        EXPECT_EQ(SendEmailAddressVerificationCodeError::fromInt(entry.value).name(), QLatin1String(entry.name))
            << entry.value;
    }
    EXPECT_EQ(log.count(), 0);
}

TEST(RegistrationOutcomeTest, NumbersOutsideTheTablesAreUnspecified)
{
    LogCapture log;
    EXPECT_EQ(UserSelfRegistrationError::fromInt(7), UserSelfRegistrationError::UnspecifiedError);
    EXPECT_EQ(SendEmailAddressVerificationCodeError::fromInt(-3),
              SendEmailAddressVerificationCodeError::UnspecifiedError);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"Unhandled case: 7", "Unhandled case: -3"}));
}

TEST(RegistrationOutcomeTest, StoredNumberOutsideTheTableIsNamedByItsNumber)
{
    LogCapture log;
    EXPECT_EQ(UserSelfRegistrationError(qint8(42)).name(), QStringLiteral("42"));
    EXPECT_EQ(SendEmailAddressVerificationCodeError(qint8(-5)).name(), QStringLiteral("-5"));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"Unexpected m_value: 42", "Unexpected m_value: -5"}));
}

TEST(RegistrationMessagesTest, ResponsesWriteNoErrorItemAndReadBackWithNoError)
{
    const UserSelfRegistrationRequirementsResponse written(8, true, true);
    const ArgList args = written.toArgs();
    EXPECT_EQ(args, wireArgs({qint32(8), true, true}));
    const UserSelfRegistrationRequirementsResponse read = UserSelfRegistrationRequirementsResponse::fromArgs(args);
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_TRUE(read.isUserSelfRegistrationEnabled());
    EXPECT_TRUE(read.isEmailVerificationRequired());
    EXPECT_EQ(SendEmailAddressVerificationCodeResponse(8, SendEmailAddressVerificationCodeError::EmailSendingError,
                                                       QStringLiteral("x"))
                  .toArgs(),
              wireArgs({qint32(8), qint8(6), QStringLiteral("x")}));
}

TEST(RegistrationMessagesTest, NoResponseIsMadeForARefusedRegistrationRequest)
{
    EXPECT_TRUE(Response::create(UserSelfRegistrationRequest(), ResponseError::commonError("x")).isNull());
    EXPECT_TRUE(Response::create(IsUserNameAvailableRequest(), ResponseError::commonError("x")).isNull());
}

} // namespace
