/*
 * Starts a call from the sending session through the call manager and answers with one of three
 * outcomes: no session, callee not reached, or no error.
 */
#include "impl/handlers/calls/StartCallRequestHandler.h"

#include "calls/CallManager.h"
#include "messages/diagnostics/StartCallResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::StartCallResponse;

client_server_protocol::Response *StartCallRequestHandler::handle()
{
    const qint32 requestId = request().requestId();
    const UserSession *const session = userSession();
    // Must come before the call below, which takes a view of the session.
    if (!session)
        return new StartCallResponse(requestId, ResponseError::commonError(QStringLiteral("Session not found")));
    // The caller is the sending session itself: the request names only the call, the room and the callee.
    if (!server()->callManager()->startCall(session->view(), request().callId(), request().roomId(),
                                            request().calleeUserId())) {
        // A false from startCall is reported with this one text, whatever the reason behind it.
        return new StartCallResponse(
            requestId, ResponseError::commonError(QStringLiteral("No network connection to the callee")));
    }
    return new StartCallResponse(requestId, ResponseError());
}

} // namespace network_message_processor_impl
