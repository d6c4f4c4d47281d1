/*
 * Pairs the self-registration outcomes with their printable names and builds the class's number
 * and name lookups on that one table.
 */
#include "messages/registration/UserSelfRegistrationError.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

// A new enumerator needs a row here as well; without one its number counts as unknown when read.
constexpr EnumerationEntry kUserSelfRegistrationErrorEntries[] = {
    {UserSelfRegistrationError::NoError, "NoError"},
    {UserSelfRegistrationError::UserSelfRegistrationDisabled, "UserSelfRegistrationDisabled"},
    {UserSelfRegistrationError::InvalidUserName, "InvalidUserName"},
    {UserSelfRegistrationError::InvalidPassword, "InvalidPassword"},
    {UserSelfRegistrationError::EmailAddressVerificationFailed, "EmailAddressVerificationFailed"},
    {UserSelfRegistrationError::CannotCreateUserInDatabase, "CannotCreateUserInDatabase"},
    {UserSelfRegistrationError::UnspecifiedError, "UnspecifiedError"},
};

// The rows cover 0 to 6, so fromInt(7) yields UnspecifiedError, and writing that value out again
// sends 6, not 7.
constexpr EnumerationTable kUserSelfRegistrationErrorTable(kUserSelfRegistrationErrorEntries,
    {.fallback = UserSelfRegistrationError::UnspecifiedError,
     .fromIntLogText = "Unhandled case:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(UserSelfRegistrationError, kUserSelfRegistrationErrorTable)

} // namespace client_server_protocol
