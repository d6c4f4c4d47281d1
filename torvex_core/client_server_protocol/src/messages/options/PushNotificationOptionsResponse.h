/*
 * Binds the push-notification record to the shared options answer, which does the encoding,
 * decoding and printing.
 */
#pragma once

#include "messages/options/OptionsResponse.h"
#include "settings/PushNotificationOptions.h"

namespace client_server_protocol {

// The push-notification options.
class PushNotificationOptionsResponse final
    : public OptionsResponse<PushNotificationOptionsResponse, NetworkMessageType::PushNotificationOptionsResponse,
                             PushNotificationOptions>
{
public:
    using OptionsResponse::OptionsResponse;

    // The base reads this through Derived when it builds its form, so the member's name has to
    // stay.
    static constexpr const char *optionsLabel = "m_pushNotificationOptions.toString()";

    const PushNotificationOptions &pushNotificationOptions() const { return options(); }
};

} // namespace client_server_protocol
