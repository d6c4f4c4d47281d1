#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the user was added to the public room.
class AddUserToPublicRoomResponse final
    : public ErrorOnlyResponse<AddUserToPublicRoomResponse, NetworkMessageType::AddUserToPublicRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
