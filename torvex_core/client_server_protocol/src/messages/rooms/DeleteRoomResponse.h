#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room was deleted.
class DeleteRoomResponse final : public ErrorOnlyResponse<DeleteRoomResponse, NetworkMessageType::DeleteRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
