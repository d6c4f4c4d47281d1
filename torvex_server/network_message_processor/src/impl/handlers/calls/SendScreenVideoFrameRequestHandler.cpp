/*
 * Collects the connections of the room, drops the sender's own unless its echo setting is on, and
 * sends the frame to the rest as an event. Without a session nothing is relayed, and the response
 * is the same.
 */
#include "impl/handlers/calls/SendScreenVideoFrameRequestHandler.h"

#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameResponse.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::ScreenVideoFrameEvent;
using client_server_protocol::SendScreenVideoFrameResponse;

client_server_protocol::Response *SendScreenVideoFrameRequestHandler::handle()
{
    if (const UserSession *const session = userSession()) {
        const qint64 roomId = request().roomId();
        TcpConnectionList connections = TorvexServerUtil(server()).tcpConnectionsByRoomId(roomId);
        // Removal goes by session, not by user: if the sender has sessions 1 and 2 in the room and
        // sends from 2, session 1 still gets the frame.
        if (!session->userSessionSettings().isScreenSharingEchoEnabled())
            connections.removeAllByUserSessionId(session->userSessionId());
        // The event shares the request's frame bytes: a frame is large and goes to many.
        connections.sendToClients(ScreenVideoFrameEvent(roomId, session->userId(), request().screenVideoFrameData()));
    }
    return new SendScreenVideoFrameResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
