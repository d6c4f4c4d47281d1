/*
 * Ties the push-notification record to the shared set request, whose fromArgs turns a missing or
 * unparsable record into a null request.
 */
#pragma once

#include "messages/options/SetOptionsRequest.h"
#include "settings/PushNotificationOptions.h"

namespace client_server_protocol {

// Switches push notifications on or off.
class SetPushNotificationOptionsRequest final
    : public SetOptionsRequest<SetPushNotificationOptionsRequest, NetworkMessageType::SetPushNotificationOptionsRequest,
                               PushNotificationOptions>
{
public:
    using SetOptionsRequest::SetOptionsRequest;

    static constexpr const char *optionsLabel = "m_pushNotificationOptions.toString()";

    // Gives handlers public access, as options() is protected in the base.
    const PushNotificationOptions &pushNotificationOptions() const { return options(); }
};

} // namespace client_server_protocol
