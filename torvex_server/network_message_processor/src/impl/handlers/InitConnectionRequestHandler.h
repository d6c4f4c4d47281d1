#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/InitConnectionRequest.h"

namespace network_message_processor_impl {

// Reattaches a new connection to a session the client already has. Success only when the connection now
// belongs to that live session; a connection bound to another session keeps it.
class InitConnectionRequestHandler : public RequestHandlerOf<client_server_protocol::InitConnectionRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    bool bindConnection() const;
};

} // namespace network_message_processor_impl
