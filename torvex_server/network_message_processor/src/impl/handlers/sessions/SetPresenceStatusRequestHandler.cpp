/*
 * Passes the requested status to the server's presence manager under the user id of the sender's
 * session, so the request itself has no say in whose status changes.
 */
#include "impl/handlers/sessions/SetPresenceStatusRequestHandler.h"

#include "messages/connection/SetPresenceStatusResponse.h"
#include "presence/PresenceStatusManager.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPresenceStatusResponse;

Response *SetPresenceStatusRequestHandler::handle()
{
    // Without a session there is no user id to record under.
    if (const UserSession *const session = userSession())
        server()->presenceStatusManager()->setPresenceStatus(session->userId(), request().presenceStatus());
    return new SetPresenceStatusResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
