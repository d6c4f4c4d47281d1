#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether a room's specific permissions were replaced.
class SetSpecificRoomPermissionsResponse final
    : public ErrorOnlyResponse<SetSpecificRoomPermissionsResponse,
                               NetworkMessageType::SetSpecificRoomPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
