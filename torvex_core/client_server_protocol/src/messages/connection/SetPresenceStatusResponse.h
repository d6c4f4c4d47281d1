#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the presence the session chose.
class SetPresenceStatusResponse final
    : public ErrorOnlyResponse<SetPresenceStatusResponse, NetworkMessageType::SetPresenceStatusResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
