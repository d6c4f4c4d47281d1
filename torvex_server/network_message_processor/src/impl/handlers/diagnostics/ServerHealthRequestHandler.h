#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/ServerHealthRequest.h"

namespace network_message_processor_impl {

// The probe's health record with the version, the accepted protocol versions, the uptime and the pools' counts.
class ServerHealthRequestHandler : public RequestHandlerOf<client_server_protocol::ServerHealthRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
