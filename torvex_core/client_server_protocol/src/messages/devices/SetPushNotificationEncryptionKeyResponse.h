#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Tells whether the session stored its push notification key.
class SetPushNotificationEncryptionKeyResponse final
    : public ErrorOnlyResponse<SetPushNotificationEncryptionKeyResponse,
                               NetworkMessageType::SetPushNotificationEncryptionKeyResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
