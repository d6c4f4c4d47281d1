#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/calls/AcceptCallRequest.h"

namespace network_message_processor_impl {

// Answers a ringing call from a session of its callee.
class AcceptCallRequestHandler : public RequestHandlerOf<client_server_protocol::AcceptCallRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
