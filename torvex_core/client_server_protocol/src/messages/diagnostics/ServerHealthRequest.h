#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the server's health figures, version and connection counts.
class ServerHealthRequest final : public IdOnlyRequest<ServerHealthRequest, NetworkMessageType::ServerHealthRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
