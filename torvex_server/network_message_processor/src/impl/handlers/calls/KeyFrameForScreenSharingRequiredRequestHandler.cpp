/*
 * Forwards a request for a key frame to the user it names as screen publisher, as an event that
 * carries only the room id. The response just confirms the request and holds no frame.
 */
#include "impl/handlers/calls/KeyFrameForScreenSharingRequiredRequestHandler.h"

#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredResponse.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"

namespace network_message_processor_impl {

using client_server_protocol::KeyFrameForScreenSharingRequiredEvent;
using client_server_protocol::KeyFrameForScreenSharingRequiredResponse;
using client_server_protocol::ResponseError;

client_server_protocol::Response *KeyFrameForScreenSharingRequiredRequestHandler::handle()
{
    // The checker has let through only a member asking for a publisher of the same room.
    TorvexServerUtil(server())
        .tcpConnectionsByUserId(request().screenPublisherUserId())
        .sendToClients(KeyFrameForScreenSharingRequiredEvent(request().roomId()));
    // The answer does not depend on the sending: a publisher without connections gives the same
    // response.
    return new KeyFrameForScreenSharingRequiredResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
