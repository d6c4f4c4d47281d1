#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/PingTimesRequest.h"

namespace network_message_processor_impl {

// The latest round-trip times of every session of the users sharing a room with the sender, one list each.
class PingTimesRequestHandler : public RequestHandlerOf<client_server_protocol::PingTimesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
