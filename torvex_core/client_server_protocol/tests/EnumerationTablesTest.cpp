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

constexpr auto errorCode = &readFromInt<ResponseErrorCode>;
constexpr auto presence = &readFromInt<PresenceStatus>;
constexpr auto callEnd = &readFromInt<CallEndReason>;
constexpr auto login = &readFromInt<LoginResponseStatus>;
constexpr auto chunkError = &readFromInt<AppendAttachmentChunkError>;
constexpr auto registration = &readFromInt<UserSelfRegistrationError>;
constexpr auto sendCode = &readFromInt<SendEmailAddressVerificationCodeError>;
constexpr LogLocation anyLocation = LogLocation::NotChecked;
constexpr LogLocation noLocation = LogLocation::None;

INSTANTIATE_TEST_SUITE_P(Values, EnumerationFromIntTest, testing::Values(
    FromIntCase{"ErrorCodeNoError", errorCode, 0, 0, "NoError", "", anyLocation},
    FromIntCase{"ErrorCodeCommonError", errorCode, 1, 1, "CommonError", "", anyLocation},
    FromIntCase{"ErrorCodeClientError", errorCode, 2, 2, "ClientError", "", anyLocation},
    FromIntCase{"ErrorCodeServerError", errorCode, 3, 3, "ServerError", "", anyLocation},
    FromIntCase{"ErrorCodeFirstOutside", errorCode, 4, 1, "CommonError", "Unexpected value: 4", anyLocation},
    FromIntCase{"ErrorCodeNegative", errorCode, -1, 1, "CommonError", "Unexpected value: -1", anyLocation},
    FromIntCase{"ErrorCodeBeyondAByte", errorCode, 300, 1, "CommonError", "Unexpected value: 300", anyLocation},
    FromIntCase{"PresenceUndefinedWithoutLog", presence, 0, 0, "Undefined", "", noLocation},
    FromIntCase{"PresenceOffline", presence, 1, 1, "Offline", "", noLocation},
    FromIntCase{"PresenceAvailable", presence, 2, 2, "Available", "", noLocation},
    FromIntCase{"PresenceAway", presence, 3, 3, "Away", "", noLocation},
    FromIntCase{"PresenceGapAtFour", presence, 4, 0, "Undefined", "Unexpected intValue: 4", noLocation},
    FromIntCase{"PresenceBusyWorking", presence, 5, 5, "BusyWorking", "", noLocation},
    FromIntCase{"PresenceSleeping", presence, 6, 6, "Sleeping", "", noLocation},
    FromIntCase{"PresenceBusyMeeting", presence, 7, 7, "BusyMeeting", "", noLocation},
    FromIntCase{"PresenceAboveTheLast", presence, 8, 0, "Undefined", "Unexpected intValue: 8", noLocation},
    FromIntCase{"PresenceNegative", presence, -1, 0, "Undefined", "Unexpected intValue: -1", noLocation},
    FromIntCase{"CallEndFailed", callEnd, 0, 0, "Failed", "", anyLocation},
    FromIntCase{"CallEndRemoteEnded", callEnd, 1, 1, "RemoteEnded", "", anyLocation},
    FromIntCase{"CallEndCanceled", callEnd, 2, 2, "Canceled", "", anyLocation},
    FromIntCase{"CallEndDeclined", callEnd, 3, 3, "Declined", "", anyLocation},
    FromIntCase{"CallEndAnsweredElsewhere", callEnd, 4, 4, "AnsweredElsewhere", "", anyLocation},
    FromIntCase{"CallEndDeclinedElsewhere", callEnd, 5, 5, "DeclinedElsewhere", "", anyLocation},
    FromIntCase{"CallEndUnanswered", callEnd, 6, 6, "Unanswered", "", anyLocation},
    FromIntCase{"CallEndOutsideIsFailed", callEnd, 300, 0, "Failed", "Unexpected CallEndReason value: 300",
                anyLocation},
    FromIntCase{"LoginSuccess", login, 0, 0, "Success", "", anyLocation},
    FromIntCase{"LoginNoSuchUser", login, 1, 1, "NoSuchUserError", "", anyLocation},
    FromIntCase{"LoginInvalidPassword", login, 2, 2, "InvalidPasswordError", "", anyLocation},
    FromIntCase{"LoginUnknown", login, 3, 3, "UnknownError", "", anyLocation},
    FromIntCase{"LoginAccountNotActive", login, 4, 4, "AccountIsNotActiveError", "", anyLocation},
    FromIntCase{"LoginDirectoryInvalidCredentials", login, 5, 5, "DirectoryServerInvalidCredentialsError", "",
                anyLocation},
    FromIntCase{"LoginDirectoryUnavailable", login, 6, 6, "DirectoryServerUnavailableError", "", anyLocation},
    FromIntCase{"LoginGapAtSevenIsUnknown", login, 7, 3, "UnknownError", "Unexpected value: 7", anyLocation},
    FromIntCase{"LoginDirectoryMisconfiguration", login, 8, 8, "DirectoryServerMisconfigurationError", "",
                anyLocation},
    FromIntCase{"LoginDirectoryDuplicateUsers", login, 9, 9, "DirectoryServerDuplicateUsersError", "", anyLocation},
    FromIntCase{"LoginDirectoryUserSearch", login, 10, 10, "DirectoryServerUserSearchError", "", anyLocation},
    FromIntCase{"LoginDirectoryUnsupportedUserName", login, 11, 11, "DirectoryServerUnsupportedUserNameError", "",
                anyLocation},
    FromIntCase{"LoginOutsideIsUnknown", login, 300, 3, "UnknownError", "Unexpected value: 300", anyLocation},
    FromIntCase{"ChunkOk", chunkError, 0, 0, "Ok", "", anyLocation},
    FromIntCase{"ChunkAttachmentNotFound", chunkError, 1, 1, "AttachmentNotFoundByAttachmentIdError", "", anyLocation},
    FromIntCase{"ChunkWrongAttachmentState", chunkError, 2, 2, "WrongAttachmentStateError", "", anyLocation},
    FromIntCase{"ChunkWrongOffset", chunkError, 3, 3, "WrongChunkOffsetError", "", anyLocation},
    FromIntCase{"ChunkDataTooLong", chunkError, 4, 4, "ChunkDataTooLongError", "", anyLocation},
    FromIntCase{"ChunkFileWrite", chunkError, 5, 5, "FileWriteError", "", anyLocation},
    FromIntCase{"ChunkUnknown", chunkError, 6, 6, "UnknownError", "", anyLocation},
    FromIntCase{"ChunkNegativeIsOk", chunkError, -1, 0, "Ok", "Unexpected value: -1", anyLocation},
    FromIntCase{"ChunkAboveTheLastIsOk", chunkError, 7, 0, "Ok", "Unexpected value: 7", anyLocation},
    FromIntCase{"RegistrationNoError", registration, 0, 0, "NoError", "", anyLocation},
    FromIntCase{"RegistrationDisabled", registration, 1, 1, "UserSelfRegistrationDisabled", "", anyLocation},
    FromIntCase{"RegistrationInvalidUserName", registration, 2, 2, "InvalidUserName", "", anyLocation},
    FromIntCase{"RegistrationInvalidPassword", registration, 3, 3, "InvalidPassword", "", anyLocation},
    FromIntCase{"RegistrationVerificationFailed", registration, 4, 4, "EmailAddressVerificationFailed", "",
                anyLocation},
    FromIntCase{"RegistrationCannotCreateUser", registration, 5, 5, "CannotCreateUserInDatabase", "", anyLocation},
    FromIntCase{"RegistrationUnspecified", registration, 6, 6, "UnspecifiedError", "", anyLocation},
    FromIntCase{"RegistrationOutsideIsUnspecified", registration, 7, 6, "UnspecifiedError", "Unhandled case: 7",
                anyLocation},
    FromIntCase{"SendCodeNoError", sendCode, 0, 0, "NoError", "", anyLocation},
    FromIntCase{"SendCodeRegistrationDisabled", sendCode, 1, 1, "UserSelfRegistrationDisabled", "", anyLocation},
    FromIntCase{"SendCodeVerificationDisabled", sendCode, 2, 2, "EmailAddressVerificationDisabled", "", anyLocation},
    FromIntCase{"SendCodeUserNameInUse", sendCode, 3, 3, "UsernameIsAlreadyInUse", "", anyLocation},
    FromIntCase{"SendCodeEmailAddressInUse", sendCode, 4, 4, "EmailAddressIsAlreadyInUse", "", anyLocation},
    FromIntCase{"SendCodeInvalidSmtpOptions", sendCode, 5, 5, "InvalidSmtpServerOptions", "", anyLocation},
    FromIntCase{"SendCodeEmailSending", sendCode, 6, 6, "EmailSendingError", "", anyLocation},
    FromIntCase{"SendCodeTimedOut", sendCode, 7, 7, "TimedOut", "", anyLocation},
    FromIntCase{"SendCodeUnspecified", sendCode, 8, 8, "UnspecifiedError", "", anyLocation},
    FromIntCase{"SendCodeNegativeIsUnspecified", sendCode, -3, 8, "UnspecifiedError", "Unhandled case: -3",
                anyLocation}),
    rowName<FromIntCase>);

INSTANTIATE_TEST_SUITE_P(Values, EnumerationStoredNameTest, testing::Values(
    StoredNameCase{"ErrorCode", &nameOfStored<ResponseErrorCode, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   anyLocation},
    StoredNameCase{"Presence", &nameOfStored<PresenceStatus, PresenceStatus::Value>, 4, "4", "Unexpected m_value: 4",
                   noLocation},
    StoredNameCase{"Login", &nameOfStored<LoginResponseStatus, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   anyLocation},
    StoredNameCase{"Chunk", &nameOfStored<AppendAttachmentChunkError, qint8>, 42, "42", "Unexpected m_value: 42",
                   anyLocation},
    StoredNameCase{"Registration", &nameOfStored<UserSelfRegistrationError, qint8>, 42, "42",
                   "Unexpected m_value: 42", anyLocation},
    StoredNameCase{"SendCode", &nameOfStored<SendEmailAddressVerificationCodeError, qint8>, -5, "-5",
                   "Unexpected m_value: -5", anyLocation}),
    rowName<StoredNameCase>);

TEST(EnumerationDefaultTest, DefaultConstructedValuesAreTheFirstOfTheirTables)
{
    EXPECT_EQ(ResponseErrorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(PresenceStatus(), PresenceStatus::Undefined);
}

} // namespace
