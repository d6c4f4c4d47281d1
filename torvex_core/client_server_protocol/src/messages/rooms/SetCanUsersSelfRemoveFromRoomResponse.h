#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's self-removal option was set.
class SetCanUsersSelfRemoveFromRoomResponse final
    : public ErrorOnlyResponse<SetCanUsersSelfRemoveFromRoomResponse,
                               NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
