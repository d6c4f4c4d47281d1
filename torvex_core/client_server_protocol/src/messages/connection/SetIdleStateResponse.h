#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the session's idle state.
class SetIdleStateResponse final
    : public ErrorOnlyResponse<SetIdleStateResponse, NetworkMessageType::SetIdleStateResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
