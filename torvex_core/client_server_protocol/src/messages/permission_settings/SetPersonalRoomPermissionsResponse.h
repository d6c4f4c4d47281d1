#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether a user's personal permissions in a room were replaced.
class SetPersonalRoomPermissionsResponse final
    : public ErrorOnlyResponse<SetPersonalRoomPermissionsResponse,
                               NetworkMessageType::SetPersonalRoomPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
