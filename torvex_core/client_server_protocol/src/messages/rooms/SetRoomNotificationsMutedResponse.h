#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the room's notifications flag was set.
class SetRoomNotificationsMutedResponse final
    : public ErrorOnlyResponse<SetRoomNotificationsMutedResponse,
                               NetworkMessageType::SetRoomNotificationsMutedResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
