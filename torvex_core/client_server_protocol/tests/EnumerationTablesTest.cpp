/*
 * Pins the numbers, names and fallbacks of the protocol's enumerations as data rows for
 * parameterized tests. One table lists the accepted numbers with their names, a second gives
 * numbers outside those tables with the value and log line they must produce, and a third covers
 * the name of an object that already holds an unlisted number. A changed number, name or log text
 * has to be changed in the matching rows too. A last plain test checks two default values.
 */
#include "core/ResponseErrorCode.h"
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"
#include "messages/calls/CallEndReason.h"
#include "messages/login/LoginResponseStatus.h"
#include "messages/registration/SendEmailAddressVerificationCodeError.h"
#include "messages/registration/UserSelfRegistrationError.h"
#include "values/PresenceStatus.h"

#include "EnumerationRows.h"
#include "RowName.h"

#include <gtest/gtest.h>

using client_server_protocol::CallEndReason;
using client_server_protocol::ResponseErrorCode;
using client_server_protocol::SendEmailAddressVerificationCodeError;
using client_server_protocol::UserSelfRegistrationError;

namespace {

// Each constant points to one instantiation of the same function template, which lets enumerations
// of unrelated types share one row type. The short names are used by the first two tables; the
// third needs nameOfStored instead.
constexpr auto errorCode = &readFromInt<ResponseErrorCode>;
constexpr auto presence = &readFromInt<PresenceStatus>;
constexpr auto callEnd = &readFromInt<CallEndReason>;
constexpr auto login = &readFromInt<LoginResponseStatus>;
constexpr auto chunkError = &readFromInt<AppendAttachmentChunkError>;
constexpr auto registration = &readFromInt<UserSelfRegistrationError>;
constexpr auto sendCode = &readFromInt<SendEmailAddressVerificationCodeError>;
// Says whether the expected log line carries the function that wrote it. In the rows below, only
// those of PresenceStatus use noLocation.
constexpr LogLocation ownFunction = LogLocation::OwnFunction;
constexpr LogLocation noLocation = LogLocation::None;

// Numbers run upwards from 0 without a break except in two tables: Presence has no 4 and Login has
// no 7. Those gaps are part of the expected numbering, so later entries must not be moved down to
// close them. The gaps come back as rejected input in the tables below. rowName takes the test
// name from the row's first field, which must therefore be unique within its table and hold only
// characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(Values, EnumerationTableTest, testing::Values(
    TableCase{"ErrorCode", errorCode, {{0, "NoError"}, {1, "CommonError"}, {2, "ClientError"}, {3, "ServerError"}}},
    TableCase{"Presence", presence, {{0, "Undefined"}, {1, "Offline"}, {2, "Available"}, {3, "Away"},
        {5, "BusyWorking"}, {6, "Sleeping"}, {7, "BusyMeeting"}}},
    TableCase{"CallEnd", callEnd, {{0, "Failed"}, {1, "RemoteEnded"}, {2, "Canceled"}, {3, "Declined"},
        {4, "AnsweredElsewhere"}, {5, "DeclinedElsewhere"}, {6, "Unanswered"}}},
    TableCase{"Login", login, {{0, "Success"}, {1, "NoSuchUserError"}, {2, "InvalidPasswordError"}, {3, "UnknownError"},
        {4, "AccountIsNotActiveError"}, {5, "DirectoryServerInvalidCredentialsError"},
        {6, "DirectoryServerUnavailableError"}, {8, "DirectoryServerMisconfigurationError"},
        {9, "DirectoryServerDuplicateUsersError"}, {10, "DirectoryServerUserSearchError"},
        {11, "DirectoryServerUnsupportedUserNameError"}}},
    TableCase{"Chunk", chunkError, {{0, "Ok"}, {1, "AttachmentNotFoundByAttachmentIdError"},
        {2, "WrongAttachmentStateError"}, {3, "WrongChunkOffsetError"}, {4, "ChunkDataTooLongError"},
        {5, "FileWriteError"}, {6, "UnknownError"}}},
    TableCase{"Registration", registration, {{0, "NoError"}, {1, "UserSelfRegistrationDisabled"},
        {2, "InvalidUserName"}, {3, "InvalidPassword"}, {4, "EmailAddressVerificationFailed"},
        {5, "CannotCreateUserInDatabase"}, {6, "UnspecifiedError"}}},
    TableCase{"SendCode", sendCode, {{0, "NoError"}, {1, "UserSelfRegistrationDisabled"},
        {2, "EmailAddressVerificationDisabled"}, {3, "UsernameIsAlreadyInUse"}, {4, "EmailAddressIsAlreadyInUse"},
        {5, "InvalidSmtpServerOptions"}, {6, "EmailSendingError"}, {7, "TimedOut"}, {8, "UnspecifiedError"}}}),
    rowName<TableCase>);

// Each row gives the input, then the number and name it must turn into, then the log line and its
// location. The fallback depends on the enumeration: 4 becomes CommonError (1) as an error code
// but Undefined (0) as a presence, and 7 becomes UnknownError (3) as a login status. The input 300
// does not fit into a byte; cut to eight bits it would be 44, so a reader that narrowed it before
// logging would fail on the text "300". The wording of the line also differs between the classes
// and is compared as it stands.
INSTANTIATE_TEST_SUITE_P(Values, EnumerationFromIntTest, testing::Values(
    FromIntCase{"ErrorCodeFirstOutside", errorCode, 4, 1, "CommonError", "Unexpected value: 4", ownFunction},
    FromIntCase{"ErrorCodeNegative", errorCode, -1, 1, "CommonError", "Unexpected value: -1", ownFunction},
    FromIntCase{"ErrorCodeBeyondAByte", errorCode, 300, 1, "CommonError", "Unexpected value: 300", ownFunction},
    FromIntCase{"PresenceGapAtFour", presence, 4, 0, "Undefined", "Unexpected intValue: 4", noLocation},
    FromIntCase{"PresenceAboveTheLast", presence, 8, 0, "Undefined", "Unexpected intValue: 8", noLocation},
    FromIntCase{"PresenceNegative", presence, -1, 0, "Undefined", "Unexpected intValue: -1", noLocation},
    FromIntCase{"CallEndOutsideIsFailed", callEnd, 300, 0, "Failed", "Unexpected CallEndReason value: 300",
                ownFunction},
    FromIntCase{"LoginGapAtSevenIsUnknown", login, 7, 3, "UnknownError", "Unexpected value: 7", ownFunction},
    FromIntCase{"LoginOutsideIsUnknown", login, 300, 3, "UnknownError", "Unexpected value: 300", ownFunction},
    FromIntCase{"ChunkNegativeIsOk", chunkError, -1, 0, "Ok", "Unexpected value: -1", ownFunction},
    FromIntCase{"ChunkAboveTheLastIsOk", chunkError, 7, 0, "Ok", "Unexpected value: 7", ownFunction},
    FromIntCase{"RegistrationOutsideIsUnspecified", registration, 7, 6, "UnspecifiedError", "Unhandled case: 7",
                ownFunction},
    FromIntCase{"SendCodeNegativeIsUnspecified", sendCode, -3, 8, "UnspecifiedError", "Unhandled case: -3",
                ownFunction}),
    rowName<FromIntCase>);

// Here the unlisted number is already stored in the object, so there is no fallback value: the
// name becomes the number as text, such as "-5" for -5. The second template argument is the type
// of the stored value, which is PresenceStatus::Value for PresenceStatus and qint8 in the other
// rows. The number stands in quotes in the log line for ErrorCode and Login, and without quotes in
// the remaining rows.
INSTANTIATE_TEST_SUITE_P(Values, EnumerationStoredNameTest, testing::Values(
    StoredNameCase{"ErrorCode", &nameOfStored<ResponseErrorCode, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   ownFunction},
    StoredNameCase{"Presence", &nameOfStored<PresenceStatus, PresenceStatus::Value>, 4, "4", "Unexpected m_value: 4",
                   noLocation},
    StoredNameCase{"Login", &nameOfStored<LoginResponseStatus, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   ownFunction},
    StoredNameCase{"Chunk", &nameOfStored<AppendAttachmentChunkError, qint8>, 42, "42", "Unexpected m_value: 42",
                   ownFunction},
    StoredNameCase{"Registration", &nameOfStored<UserSelfRegistrationError, qint8>, 42, "42",
                   "Unexpected m_value: 42", ownFunction},
    StoredNameCase{"SendCode", &nameOfStored<SendEmailAddressVerificationCodeError, qint8>, -5, "-5",
                   "Unexpected m_value: -5", ownFunction}),
    rowName<StoredNameCase>);

// Both defaults are number 0 in the tables above. For PresenceStatus that is also the result for
// an unlisted number, whereas ResponseErrorCode turns such a number into CommonError, so there a
// default value and a failed read stay distinct.
TEST(EnumerationDefaultTest, DefaultConstructedValuesAreTheFirstOfTheirTables)
{
    EXPECT_EQ(ResponseErrorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(PresenceStatus(), PresenceStatus::Undefined);
}

} // namespace
