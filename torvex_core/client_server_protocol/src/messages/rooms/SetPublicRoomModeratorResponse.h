#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the moderator role was changed.
class SetPublicRoomModeratorResponse final
    : public ErrorOnlyResponse<SetPublicRoomModeratorResponse, NetworkMessageType::SetPublicRoomModeratorResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
