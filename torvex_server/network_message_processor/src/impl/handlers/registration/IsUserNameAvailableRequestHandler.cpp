/*
 * Asks the same validator that self-registration uses and reports only yes or no, without the
 * reason. Nothing is reserved, so the name can still be taken before the registration arrives.
 */
#include "impl/handlers/registration/IsUserNameAvailableRequestHandler.h"

#include "TorvexUserNameInputValidator.h"
#include "messages/registration/IsUserNameAvailableResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::IsUserNameAvailableResponse;
using client_server_protocol::Response;

Response *IsUserNameAvailableRequestHandler::handle()
{
    const TorvexUserNameInputValidator validator(server()->engine(), nullptr);
    return new IsUserNameAvailableResponse(request().requestId(), validator.validate(request().userName()).isValid());
}

} // namespace network_message_processor_impl
