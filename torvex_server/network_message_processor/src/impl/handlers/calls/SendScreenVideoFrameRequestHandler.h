#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a frame of the sender's shared screen to the room's connections.
class SendScreenVideoFrameRequestHandler : public RequestHandlerOf<client_server_protocol::SendScreenVideoFrameRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
