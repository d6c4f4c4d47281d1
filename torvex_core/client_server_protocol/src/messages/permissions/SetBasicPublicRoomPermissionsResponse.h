#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the basic public-room permissions were replaced.
class SetBasicPublicRoomPermissionsResponse final
    : public ErrorOnlyResponse<SetBasicPublicRoomPermissionsResponse,
                               NetworkMessageType::SetBasicPublicRoomPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
