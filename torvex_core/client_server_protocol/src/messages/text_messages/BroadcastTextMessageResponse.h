#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the broadcast text message was posted.
class BroadcastTextMessageResponse final
    : public ErrorOnlyResponse<BroadcastTextMessageResponse, NetworkMessageType::BroadcastTextMessageResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
