#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's option for new users was set.
class SetAutoAddNewUsersToRoomResponse final
    : public ErrorOnlyResponse<SetAutoAddNewUsersToRoomResponse, NetworkMessageType::SetAutoAddNewUsersToRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
