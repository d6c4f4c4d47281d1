#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Reports whether the test push notification was sent.
class TestPushNotificationResponse final
    : public ErrorOnlyResponse<TestPushNotificationResponse, NetworkMessageType::TestPushNotificationResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
