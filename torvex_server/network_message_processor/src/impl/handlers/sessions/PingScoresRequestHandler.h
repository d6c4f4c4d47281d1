#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/PingScoresRequest.h"

namespace network_message_processor_impl {

// The connection quality of every connected session of the users sharing a room with the sender.
class PingScoresRequestHandler : public RequestHandlerOf<client_server_protocol::PingScoresRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
