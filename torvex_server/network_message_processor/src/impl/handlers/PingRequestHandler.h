#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/PingRequest.h"

namespace network_message_processor_impl {

// Echoes the client's clock with the server's, and records the round-trip time the client measured in the
// session of a logged-in connection.
class PingRequestHandler : public RequestHandlerOf<client_server_protocol::PingRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    void recordRoundTripTime() const;
};

} // namespace network_message_processor_impl
