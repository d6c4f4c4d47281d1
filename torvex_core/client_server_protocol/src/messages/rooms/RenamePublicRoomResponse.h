#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the public room was renamed.
class RenamePublicRoomResponse final
    : public ErrorOnlyResponse<RenamePublicRoomResponse, NetworkMessageType::RenamePublicRoomResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
