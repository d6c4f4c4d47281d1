#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the TLS certificate options.
class ServerSslOptionsRequest final
    : public IdOnlyRequest<ServerSslOptionsRequest, NetworkMessageType::ServerSslOptionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
