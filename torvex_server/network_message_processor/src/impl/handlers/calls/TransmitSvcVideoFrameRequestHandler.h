#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"

class UserSession;

namespace network_message_processor_impl {

// Relays a frame of the sender's camera to the sessions watching a room the sender streams to, each cut by the
// receiver's own quality manager, and answers with the server's clock.
class TransmitSvcVideoFrameRequestHandler
    : public RequestHandlerOf<client_server_protocol::TransmitSvcVideoFrameRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    void relay(const UserSession &sender) const;
};

} // namespace network_message_processor_impl
