#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's archived flag was set.
class SetRoomArchivedResponse final
    : public ErrorOnlyResponse<SetRoomArchivedResponse, NetworkMessageType::SetRoomArchivedResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
