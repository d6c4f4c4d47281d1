/*
 * Checks how registration messages are read from argument lists, how they are written, and what
 * their debug text reveals. Two tables feed the parameterized suites MessageReadTest and
 * MessageTextTest: the first pairs a reader and an argument list with the expected null state,
 * text and log lines, the second pairs a constructed message with its text. Separate tests cover
 * the responses that put no error item on the wire and the requests for which Response::create
 * gives nothing. Passwords and verification codes must appear in these texts only by their length.
 */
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

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The request id has to be an int32. The value 1 would fit, but the item type is compared, so an
// int64 makes the whole message null. This list and the ones below must stay above the table that
// uses them, because objects in one source file are initialized from top to bottom.
const ArgList requirementsWithInt64Id = Items().int64(1);
// An int8 of 1 is not taken as true; the flag must be a boolean item.
const ArgList availabilityFlagAsInt8 = Items().int32(2).int8(1);
// The code 7 is valid by itself (TimedOut), but the error text after it is required, so leaving it
// out makes the response null instead of giving an empty text.
const ArgList sendCodeResponseWithoutText = Items().int32(3).int8(7);
// The verification code, the fourth item, is left out.
const ArgList checkCodeOfThreeItems = Items().int32(4).string("zoe").string("zoe@example.org");
// The code has the right digits but the wrong type. Its row expects the logged list to end in
// Int32[0], while the request id in front is logged with its value as Int32:4, so the digits
// 123456 must not reach the log.
const ArgList checkCodeAsInt32 =
    Items().int32(4).string("zoe").string("zoe@example.org").int32(123456);
// Only the last item is wrong here, yet the complete list is logged. The password before it must
// then show as String[8], the length of "pa55word", and the int32 in the place of the code as
// Int32[0].
const ArgList registrationWithInt32Code = Items().int32(5).string("zoe").string("pa55word")
                                                  .string("zoe@example.org").int32(1);
// A valid request id alone is not enough: the four strings after it have no defaults.
const ArgList registrationWithoutName = Items().int32(5);

// The columns are row name, reader, input list, whether the result is null, its debug text, the
// expected log lines and which lines are compared. A missing or mistyped item gives a null
// message, the text Class[Null] and a "Wrong args" line. An outcome code outside the enumeration
// is milder: 9 or -1 still gives a usable response, with UnspecifiedError and the line "Unhandled
// case: 9" or "Unhandled case: -1". Surplus items are ignored, as in the first row, where a string
// follows the id.
const MessageReadCase registrationReadCases[] = {
    {"RequirementsRequestOfTwoItemsIsRead",
     readAs<UserSelfRegistrationRequirementsRequest>(),
     Items().int32(1).string("anything"),
     false,
     QStringLiteral("UserSelfRegistrationRequirementsRequest[requestId()=1]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RequirementsRequestWithInt64IdIsWrong",
     readAs<UserSelfRegistrationRequirementsRequest>(),
     requirementsWithInt64Id,
     true,
     QStringLiteral("UserSelfRegistrationRequirementsRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RequirementsResponseCarriesNoErrorItem",
     readAs<UserSelfRegistrationRequirementsResponse>(),
     Items().int32(1).boolean(true).boolean(false),
     false,
     QStringLiteral("UserSelfRegistrationRequirementsResponse[requestId()=1, m_isUserSelfRegistrationEnabled=true, "
                    "m_isEmailVerificationRequired=false]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"NameAvailabilityRequestShowsNoId",
     readAs<IsUserNameAvailableRequest>(),
     Items().int32(2).string("zoe"),
     false,
     QStringLiteral("IsUserNameAvailableRequest[m_userName=zoe]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"NameAvailabilityResponseShowsNoErrorBeforeTheFlag",
     readAs<IsUserNameAvailableResponse>(),
     Items().int32(2).boolean(true),
     false,
     QStringLiteral("IsUserNameAvailableResponse[requestId()=2, "
                    "error()=ResponseError[m_errorCode.name()=NoError, m_errorText=], m_isUserNameAvailable=true]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"NameAvailabilityFlagAsInt8IsWrong",
     readAs<IsUserNameAvailableResponse>(),
     availabilityFlagAsInt8,
     true,
     QStringLiteral("IsUserNameAvailableResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SendCodeRequestIsRead",
     readAs<SendEmailAddressVerificationCodeRequest>(),
     Items().int32(3).string("zoe").string("zoe@example.org"),
     false,
     QStringLiteral(
         "SendEmailAddressVerificationCodeRequest[requestId()=3, m_userName=zoe, m_emailAddress=zoe@example.org]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SendCodeResponseTimedOut",
     readAs<SendEmailAddressVerificationCodeResponse>(),
     Items().int32(3).int8(7).string("no answer"),
     false,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=3, "
                    "m_sendEmailAddressVerificationCodeError.name()=TimedOut, m_errorString=no answer]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SendCodeResponseOutsideTheTableIsUnspecified",
     readAs<SendEmailAddressVerificationCodeResponse>(),
     Items().int32(3).int8(9).string(QString()),
     false,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=3, "
                    "m_sendEmailAddressVerificationCodeError.name()=UnspecifiedError, m_errorString=]"),
     {QStringLiteral("Unhandled case: 9")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"SendCodeResponseWithoutErrorTextIsWrong",
     readAs<SendEmailAddressVerificationCodeResponse>(),
     sendCodeResponseWithoutText,
     true,
     QStringLiteral("SendEmailAddressVerificationCodeResponse[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CheckCodeRequestShowsTheCodeLengthOnly",
     readAs<CheckEmailAddressVerificationCodeRequest>(),
     Items().int32(4).string("zoe").string("zoe@example.org").string("123456"),
     false,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[requestId()=4, m_userName=zoe, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CheckCodeRequestOfThreeItemsIsWrongAndShowsItsTexts",
     readAs<CheckEmailAddressVerificationCodeRequest>(),
     checkCodeOfThreeItems,
     true,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CheckCodeAsInt32IsWrongAndHidden",
     readAs<CheckEmailAddressVerificationCodeRequest>(),
     checkCodeAsInt32,
     true,
     QStringLiteral("CheckEmailAddressVerificationCodeRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:4, String[zoe], String[zoe@example.org], Int32[0]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"CheckCodeResponseIsRead",
     readAs<CheckEmailAddressVerificationCodeResponse>(),
     Items().int32(4).boolean(false),
     false,
     QStringLiteral("CheckEmailAddressVerificationCodeResponse[requestId()=4, m_isVerificationCodeValid=false]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationRequestShowsLengthsOfPasswordAndCode",
     readAs<UserSelfRegistrationRequest>(),
     Items().int32(5).string("zoe").string("pa55word").string("zoe@example.org").string("123456"),
     false,
     QStringLiteral("UserSelfRegistrationRequest[requestId()=5, m_userName=zoe, m_password.size()=8, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationWithMistypedCodeIsWrongAndHidesThePassword",
     readAs<UserSelfRegistrationRequest>(),
     registrationWithInt32Code,
     true,
     QStringLiteral("UserSelfRegistrationRequest[Null]"),
     {QStringLiteral(R"(Wrong args: "ArgList[Int32:5, String[zoe], String[8], String[zoe@example.org], Int32[0]]")")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationWithoutNameIsWrong",
     readAs<UserSelfRegistrationRequest>(),
     registrationWithoutName,
     true,
     QStringLiteral("UserSelfRegistrationRequest[Null]"),
     {wrongArgs},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationResponseOutsideTheTableIsUnspecified",
     readAs<UserSelfRegistrationResponse>(),
     Items().int32(5).int8(9),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=UnspecifiedError]"),
     {QStringLiteral("Unhandled case: 9")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationResponseWithNegativeOutcomeIsUnspecified",
     readAs<UserSelfRegistrationResponse>(),
     Items().int32(5).int8(-1),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=UnspecifiedError]"),
     {QStringLiteral("Unhandled case: -1")},
     LogCheck::CriticalLinesOfTheClassReader},
    {"RegistrationResponseIsRead",
     readAs<UserSelfRegistrationResponse>(),
     Items().int32(5).int8(3),
     false,
     QStringLiteral("UserSelfRegistrationResponse[requestId()=5, m_userSelfRegistrationError.name()=InvalidPassword]"),
     {},
     LogCheck::CriticalLinesOfTheClassReader},
};

// The prefix Registration keeps these tests apart from other instantiations of the same suite,
// such as the one for rooms. The row name becomes the end of the test name, so it must be unique
// within the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registration, MessageReadTest, testing::ValuesIn(registrationReadCases),
                         rowName<MessageReadCase>);

// Messages are held by shared pointer because the test parameters are copied: the copies refer to
// one message, and it keeps its derived class. A default-constructed message prints as Class[Null]
// without fields. In the last row the 8-character password and the 6-character code show as sizes
// 8 and 6, while name and address appear in full.
const MessageTextCase registrationTextCases[] = {
    {"NullResponseIsShort", std::make_shared<UserSelfRegistrationResponse>(),
     QStringLiteral("UserSelfRegistrationResponse[Null]")},
    {"NullSendCodeResponseCarriesNoError", std::make_shared<SendEmailAddressVerificationCodeResponse>(),
     QStringLiteral("SendEmailAddressVerificationCodeResponse[Null]")},
    {"SendCodeOutcomeNameKeepsItsSpelling",
     std::make_shared<SendEmailAddressVerificationCodeResponse>(
                    1, SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse, QString()),
     QStringLiteral("SendEmailAddressVerificationCodeResponse[requestId()=1, "
                    "m_sendEmailAddressVerificationCodeError.name()=UsernameIsAlreadyInUse, m_errorString=]")},
    {"RegistrationRequestHidesPasswordAndCode",
     std::make_shared<UserSelfRegistrationRequest>(2, QStringLiteral("zoe"), QStringLiteral("12345678"),
                                            QStringLiteral("zoe@example.org"), QStringLiteral("654321")),
     QStringLiteral("UserSelfRegistrationRequest[requestId()=2, m_userName=zoe, m_password.size()=8, "
                    "m_emailAddress=zoe@example.org, m_verificationCode.size()=6]")},
};

// MessageTextTest may use the prefix Registration again, since prefixes only have to differ within
// one suite.
INSTANTIATE_TEST_SUITE_P(Registration, MessageTextTest, testing::ValuesIn(registrationTextCases),
                         rowName<MessageTextCase>);

// Some registration responses have an error() that never travels: the list holds no item for it,
// and the reader fills in the default. A sender can therefore not report a ResponseError through
// them.
TEST(RegistrationMessagesTest, ResponsesWriteNoErrorItemAndReadBackWithNoError)
{
    const UserSelfRegistrationRequirementsResponse written(8, true, true);
    const ArgList args = written.toArgs();
    // The comparison covers the whole list, so an added error item would fail here: the expected
    // items are the id 8 and the two flags, nothing between them.
    EXPECT_EQ(args, Items().int32(8).boolean(true).boolean(true));
    const UserSelfRegistrationRequirementsResponse read = UserSelfRegistrationRequirementsResponse::fromArgs(args);
    // With no error item in the list, the value must be the default ResponseError, which means
    // NoError.
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_TRUE(read.isUserSelfRegistrationEnabled());
    EXPECT_TRUE(read.isEmailVerificationRequired());
    // This response reports failure through its own code instead: EmailSendingError is written as
    // int8 6, followed by the text. The number is part of the wire format, so reordering the
    // enumerators would break this line.
    EXPECT_EQ(SendEmailAddressVerificationCodeResponse(8, SendEmailAddressVerificationCodeError::EmailSendingError,
                                                       QStringLiteral("x"))
                  .toArgs(),
              Items().int32(8).int8(6).string("x"));
}

// Response::create returns a null pointer for these two requests even though an error is passed
// in, so callers have to test the result before using it. The response classes shown above have no
// place for a ResponseError on the wire.
TEST(RegistrationMessagesTest, NoResponseIsMadeForARefusedRegistrationRequest)
{
    EXPECT_TRUE(Response::create(UserSelfRegistrationRequest(), ResponseError::commonError("x")).isNull());
    EXPECT_TRUE(Response::create(IsUserNameAvailableRequest(), ResponseError::commonError("x")).isNull());
}

} // namespace
