#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Ends the session of the connection that sends it.
class LogoutRequest final : public IdOnlyRequest<LogoutRequest, NetworkMessageType::LogoutRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
