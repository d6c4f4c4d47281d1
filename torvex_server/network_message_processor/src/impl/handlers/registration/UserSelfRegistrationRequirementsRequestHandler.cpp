/*
 * Builds the answer from the server's self-registration options: a plain lookup that changes
 * nothing and has no failure answer of its own.
 */
#include "impl/handlers/registration/UserSelfRegistrationRequirementsRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "messages/registration/UserSelfRegistrationRequirementsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UserSelfRegistrationRequirementsResponse;

Response *UserSelfRegistrationRequirementsRequestHandler::handle()
{
    // Both flags are taken from one options value, so the answer cannot pair one flag from before
    // a settings change with the other from after it.
    const UserSelfRegistrationOptions options = server()->engine()->serverPropertyEngine()->userSelfRegistrationOptions();
    return new UserSelfRegistrationRequirementsResponse(request().requestId(),
                                                        options.isUserSelfRegistrationEnabled(),
                                                        options.isEmailVerificationRequired());
}

} // namespace network_message_processor_impl
