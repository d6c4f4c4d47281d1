/*
 * Keeps one table of login statuses and their printable names, from which the macro at the end
 * supplies the lookups between number, status and name.
 */
#include "messages/login/LoginResponseStatus.h"

#include "prime/EnumerationTable.h"

namespace {

// The enum skips 7 and so does this table, so a 7 takes the fallback. A value added to the enum
// needs a row here too, or it is read as UnknownError.
constexpr EnumerationEntry kLoginResponseStatusEntries[] = {
    {LoginResponseStatus::Success, "Success"},
    {LoginResponseStatus::NoSuchUserError, "NoSuchUserError"},
    {LoginResponseStatus::InvalidPasswordError, "InvalidPasswordError"},
    {LoginResponseStatus::UnknownError, "UnknownError"},
    {LoginResponseStatus::AccountIsNotActiveError, "AccountIsNotActiveError"},
    {LoginResponseStatus::DirectoryServerInvalidCredentialsError, "DirectoryServerInvalidCredentialsError"},
    {LoginResponseStatus::DirectoryServerUnavailableError, "DirectoryServerUnavailableError"},
    {LoginResponseStatus::DirectoryServerMisconfigurationError, "DirectoryServerMisconfigurationError"},
    {LoginResponseStatus::DirectoryServerDuplicateUsersError, "DirectoryServerDuplicateUsersError"},
    {LoginResponseStatus::DirectoryServerUserSearchError, "DirectoryServerUserSearchError"},
    {LoginResponseStatus::DirectoryServerUnsupportedUserNameError, "DirectoryServerUnsupportedUserNameError"},
};

// The fallback equals nullValue in the header, so an unlisted number cannot be told apart from the
// null status.
constexpr EnumerationTable kLoginResponseStatusTable(kLoginResponseStatusEntries,
                                                     {.fallback = LoginResponseStatus::UnknownError});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(LoginResponseStatus, kLoginResponseStatusTable)
