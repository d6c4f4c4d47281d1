/*
 * Builds a named family of sample user messages, pairing each name with a function that creates
 * the message. The table is constructed during static initialization, while a message comes into
 * being only when its function is called. The samples share one filled-in profile and one refusal
 * error, and set them against default profiles and errors.
 */
#include "messages/users/CreateUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "messages/users/ImportUsersResponse.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserAdminRoleResponse.h"
#include "messages/users/SetUserNameRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserProfileFieldsResponse.h"
#include "messages/users/SetUserStatusRequest.h"
#include "messages/users/SetUserStatusResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Non-ASCII names and two phone numbers in a set order let a sample reveal a broken encoding or a
// swapped list item. Fields not set here keep their defaults.
UserProperties profile()
{
    UserProperties properties;
    properties.m_firstName = QStringLiteral("Zoë");
    properties.m_lastName = QStringLiteral("Ørsted");
    properties.m_dateOfBirth = QDate(1990, 2, 28);
    properties.m_phoneNumbers = {QStringLiteral("+1 555 0100"), QStringLiteral("+1 555 0101")};
    properties.m_isUserForcedToChangeItsPassword = true;
    return properties;
}

ResponseError usersDeniedError()
{
    return ResponseError::commonError(QStringLiteral("Permission denied"));
}

// Each function returns a new object as a raw pointer, so whoever calls it has to take ownership.
// The first argument is the request id, and a response sample repeats that of its request: 5 for
// profile fields, 6 for the admin role, 7 for the status, 8 for the import.
const MessageSamples::Family usersSamples({
    {"CreateUserRequest",
     [] { return new CreateUserRequest(1, QStringLiteral("zoe"), QStringLiteral("pässwörd"), profile()); }},
    {"CreateUserRequestWithEmptyPassword",
     [] { return new CreateUserRequest(2, QStringLiteral("x"), QString(), UserProperties()); }},
    {"SetUserNameRequest", [] { return new SetUserNameRequest(3, 42, QStringLiteral("zoe.orsted")); }},
    {"SetUserPasswordRequest",
     [] { return new SetUserPasswordRequest(4, 42, QStringLiteral("old"), QStringLiteral("new one")); }},
    {"SetUserProfileFieldsRequest", [] { return new SetUserProfileFieldsRequest(5, 42, profile()); }},
    {"SetUserProfileFieldsResponse", [] { return new SetUserProfileFieldsResponse(5, usersDeniedError()); }},
    {"SetUserAdminRoleRequest", [] { return new SetUserAdminRoleRequest(6, -1, true); }},
    {"SetUserAdminRoleResponse", [] { return new SetUserAdminRoleResponse(6, ResponseError()); }},
    {"SetUserStatusRequest", [] { return new SetUserStatusRequest(7, 42, UserStatus::DeletionInProgress); }},
    {"SetUserStatusResponse", [] { return new SetUserStatusResponse(7, usersDeniedError()); }},
    {"ImportUsersRequest",
     [] {
         // The two users are opposites: the first fills each argument, with room 5 in both room
         // lists, and the second leaves password, profile and rooms empty.
         return new ImportUsersRequest(
             8, {UserToImport(QStringLiteral("zoe"), QStringLiteral("pässwörd"), UserStatus::Suspended, true, profile(),
                              {3, 5}, {5}),
                 UserToImport(QStringLiteral("max"), QString(), UserStatus::Active, false, UserProperties(), {}, {})});
     }},
    {"ImportUsersRequestWithoutUsers", [] { return new ImportUsersRequest(8, {}); }},
    {"ImportUsersResponse", [] { return new ImportUsersResponse(8, ResponseError()); }},
});

} // namespace
