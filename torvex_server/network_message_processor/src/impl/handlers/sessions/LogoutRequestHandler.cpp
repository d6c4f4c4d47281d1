/*
 * Schedules the sender's session for deletion and answers with success.
 */
#include "impl/handlers/sessions/LogoutRequestHandler.h"

#include "messages/connection/LogoutResponse.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::LogoutResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *LogoutRequestHandler::handle()
{
    // Without a session there is nothing to end, and the logout is still answered without an
    // error.
    if (UserSession *const session = userSession())
        session->deleteLater();
    return new LogoutResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
