#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms a user's new status.
class SetUserStatusResponse final
    : public ErrorOnlyResponse<SetUserStatusResponse, NetworkMessageType::SetUserStatusResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
