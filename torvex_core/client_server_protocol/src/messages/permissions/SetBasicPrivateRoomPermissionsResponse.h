#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the basic private-room permissions were replaced.
class SetBasicPrivateRoomPermissionsResponse final
    : public ErrorOnlyResponse<SetBasicPrivateRoomPermissionsResponse,
                               NetworkMessageType::SetBasicPrivateRoomPermissionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
