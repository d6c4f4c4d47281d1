#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/StartCallRequest.h"

namespace network_message_processor_impl {

// Rings the callee's sessions through the call manager, the caller being the sending session.
class StartCallRequestHandler : public RequestHandlerOf<client_server_protocol::StartCallRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
