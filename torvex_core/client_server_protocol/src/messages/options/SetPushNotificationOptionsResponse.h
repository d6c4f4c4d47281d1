#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms new push-notification options.
class SetPushNotificationOptionsResponse final
    : public ErrorOnlyResponse<SetPushNotificationOptionsResponse,
                               NetworkMessageType::SetPushNotificationOptionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
