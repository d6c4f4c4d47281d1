#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the end of the session.
class LogoutResponse final : public ErrorOnlyResponse<LogoutResponse, NetworkMessageType::LogoutResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
