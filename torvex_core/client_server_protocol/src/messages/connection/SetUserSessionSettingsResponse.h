#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the session's new echo settings.
class SetUserSessionSettingsResponse final
    : public ErrorOnlyResponse<SetUserSessionSettingsResponse, NetworkMessageType::SetUserSessionSettingsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
