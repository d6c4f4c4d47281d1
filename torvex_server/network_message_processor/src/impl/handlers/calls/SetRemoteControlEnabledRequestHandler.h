#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"

namespace network_message_processor_impl {

// Hands the users allowed to control the sending session's shared screen in a room to its keeper.
class SetRemoteControlEnabledRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetRemoteControlEnabledRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
