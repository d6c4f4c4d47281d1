#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/options/TestPushNotificationRequest.h"

namespace network_message_processor_impl {

// Sends the test push at once to the devices of the sender's sessions (target 0) or of every session; sessions
// without a device token are skipped, and delivery is not reported.
class TestPushNotificationRequestHandler : public RequestHandlerOf<client_server_protocol::TestPushNotificationRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
