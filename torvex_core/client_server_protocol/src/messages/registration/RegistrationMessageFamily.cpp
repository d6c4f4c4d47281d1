/*
 * Adds the registration messages to the caller's registry as five pairs of request and response.
 * They cover the requirements for registering, the availability of a user name, the sending and
 * checking of a mailed code, and the registration itself. The family holds no state, so the effect
 * lies wholly in the registry passed in.
 */
#include "messages/registration/RegistrationMessageFamily.h"

#include "core/MessageClassRegistry.h"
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
#include "serialization/ArgList.h"

namespace client_server_protocol {

void RegistrationMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Each request is followed by its response. A new message needs both its include above and an
    // add call here.
    registry.add<UserSelfRegistrationRequirementsRequest>();
    registry.add<UserSelfRegistrationRequirementsResponse>();
    registry.add<IsUserNameAvailableRequest>();
    registry.add<IsUserNameAvailableResponse>();
    registry.add<SendEmailAddressVerificationCodeRequest>();
    registry.add<SendEmailAddressVerificationCodeResponse>();
    registry.add<CheckEmailAddressVerificationCodeRequest>();
    registry.add<CheckEmailAddressVerificationCodeResponse>();
    registry.add<UserSelfRegistrationRequest>();
    registry.add<UserSelfRegistrationResponse>();
}

} // namespace client_server_protocol
