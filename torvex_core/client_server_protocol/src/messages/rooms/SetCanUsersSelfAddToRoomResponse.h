#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's self-add option was set.
class SetCanUsersSelfAddToRoomResponse final
    : public ErrorOnlyResponse<SetCanUsersSelfAddToRoomResponse, NetworkMessageType::SetCanUsersSelfAddToRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
