#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms that a screen frame was passed on to the room.
class SendScreenVideoFrameResponse final
    : public ErrorOnlyResponse<SendScreenVideoFrameResponse, NetworkMessageType::SendScreenVideoFrameResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
