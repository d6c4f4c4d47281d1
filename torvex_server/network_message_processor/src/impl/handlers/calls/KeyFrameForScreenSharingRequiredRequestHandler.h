#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"

namespace network_message_processor_impl {

// Asks every connection of a room's screen publisher for a key frame.
class KeyFrameForScreenSharingRequiredRequestHandler
    : public RequestHandlerOf<client_server_protocol::KeyFrameForScreenSharingRequiredRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
