/*
 * Supplies sample messages for user registration as a table of names and factories, which
 * MessageSamples::Family receives when the static object is constructed. A lambda allocates a
 * fresh message when it is called and keeps no pointer to it, so the caller holds the only one. A
 * request and its response carry the same request id, from 1 for the requirements pair to 5 for
 * the registration pair.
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

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The accented samples make character count and UTF-8 byte count differ: "zoë" has 3 characters
// but 4 bytes, "pässwörd" has 8 characters but 10 bytes.
const MessageSamples::Family registrationSamples({
    {"UserSelfRegistrationRequirementsRequest", [] { return new UserSelfRegistrationRequirementsRequest(1); }},
    {"UserSelfRegistrationRequirementsResponse",
     [] { return new UserSelfRegistrationRequirementsResponse(1, true, false); }},
    {"IsUserNameAvailableRequest", [] { return new IsUserNameAvailableRequest(2, QStringLiteral("zoë")); }},
    {"IsUserNameAvailableResponse", [] { return new IsUserNameAvailableResponse(2, true); }},
    {"SendEmailAddressVerificationCodeRequest",
     [] {
         return new SendEmailAddressVerificationCodeRequest(3, QStringLiteral("zoe"),
                                                            QStringLiteral("zoe@example.org"));
     }},
    {"SendEmailAddressVerificationCodeResponse",
     [] {
         // The outcome is an enumerator of this response's own, with the text as detail; no
         // ResponseError is passed.
         return new SendEmailAddressVerificationCodeResponse(3, SendEmailAddressVerificationCodeError::TimedOut,
                                                             QStringLiteral("No answer from the mail server"));
     }},
    {"CheckEmailAddressVerificationCodeRequest",
     [] {
         return new CheckEmailAddressVerificationCodeRequest(
             4, QStringLiteral("zoe"), QStringLiteral("zoe@example.org"), QStringLiteral("123456"));
     }},
    {"CheckEmailAddressVerificationCodeResponse",
     [] { return new CheckEmailAddressVerificationCodeResponse(4, true); }},
    {"UserSelfRegistrationRequest",
     [] {
         // The four strings are name, password, address and code. They share one type, so the
         // compiler does not notice a swap.
         return new UserSelfRegistrationRequest(5, QStringLiteral("zoe"), QStringLiteral("pässwörd"),
                                                QStringLiteral("zoe@example.org"), QStringLiteral("123456"));
     }},
    {"UserSelfRegistrationResponse",
     [] { return new UserSelfRegistrationResponse(5, UserSelfRegistrationError::CannotCreateUserInDatabase); }},
});

} // namespace
