#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/calls/EndCallRequest.h"

namespace network_message_processor_impl {

// Ends, cancels or declines a call for one of its parties; an unknown call is no error.
class EndCallRequestHandler : public RequestHandlerOf<client_server_protocol::EndCallRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
