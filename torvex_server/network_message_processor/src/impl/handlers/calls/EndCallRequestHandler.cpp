#include "impl/handlers/calls/EndCallRequestHandler.h"

#include "calls/CallManager.h"
#include "messages/calls/EndCallResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::EndCallResponse;
using client_server_protocol::ResponseError;

client_server_protocol::Response *EndCallRequestHandler::handle()
{
    // The manager ends only a call of which the session's user is a party.
    if (const UserSession *const session = userSession())
        server()->callManager()->endCall(session->view(), request().callId());
    return new EndCallResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
