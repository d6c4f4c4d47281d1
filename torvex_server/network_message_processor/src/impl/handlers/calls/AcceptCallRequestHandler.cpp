/*
 * Hands the sending session and the call id to the call manager and turns its refusal into an
 * error response.
 */
#include "impl/handlers/calls/AcceptCallRequestHandler.h"

#include "calls/CallManager.h"
#include "messages/calls/AcceptCallResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::AcceptCallResponse;
using client_server_protocol::ResponseError;

client_server_protocol::Response *AcceptCallRequestHandler::handle()
{
    const qint32 requestId = request().requestId();
    // This may be null. The condition below then stops before asking the manager, and the answer
    // is the same as for an accepted call.
    const UserSession *const session = userSession();
    // The manager refuses a session that is not the callee's like an unknown call.
    if (session && !server()->callManager()->acceptCall(session->view(), request().callId())) {
        return new AcceptCallResponse(
            requestId, ResponseError::commonError(QStringLiteral("Network connection to the caller was lost")));
    }
    return new AcceptCallResponse(requestId, ResponseError());
}

} // namespace network_message_processor_impl
