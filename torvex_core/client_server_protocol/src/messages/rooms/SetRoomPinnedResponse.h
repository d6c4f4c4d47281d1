#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's pinned flag was set.
class SetRoomPinnedResponse final
    : public ErrorOnlyResponse<SetRoomPinnedResponse, NetworkMessageType::SetRoomPinnedResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
