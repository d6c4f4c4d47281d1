/*
 * Ties the push notification option record to its event type, while the base class stores the
 * record and builds the debug form from the label given here.
 */
#pragma once

#include "messages/change_events/OptionsChangedEvent.h"
#include "settings/PushNotificationOptions.h"

namespace client_server_protocol {

// The push notification options changed; sent to administrators.
class PushNotificationOptionsChangedEvent final
    : public OptionsChangedEvent<PushNotificationOptionsChangedEvent,
                                 NetworkMessageType::PushNotificationOptionsChangedEvent, PushNotificationOptions>
{
public:
    using OptionsChangedEvent::OptionsChangedEvent;

    static constexpr const char *optionsLabel = "m_pushNotificationOptions.toString()";

    // options() is protected in the base, so outside callers read the record through this name.
    const PushNotificationOptions &pushNotificationOptions() const { return options(); }
};

} // namespace client_server_protocol
