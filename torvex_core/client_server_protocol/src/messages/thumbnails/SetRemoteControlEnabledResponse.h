#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms the users for whom remote control is enabled in a room.
class SetRemoteControlEnabledResponse final
    : public ErrorOnlyResponse<SetRemoteControlEnabledResponse, NetworkMessageType::SetRemoteControlEnabledResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
