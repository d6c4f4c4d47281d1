#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the user was removed from the public room.
class RemoveUserFromPublicRoomResponse final
    : public ErrorOnlyResponse<RemoveUserFromPublicRoomResponse, NetworkMessageType::RemoveUserFromPublicRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
