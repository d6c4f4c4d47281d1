#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the push-notification options.
class PushNotificationOptionsRequest final
    : public IdOnlyRequest<PushNotificationOptionsRequest, NetworkMessageType::PushNotificationOptionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
