#pragma once

#include "messages/change_events/OptionsChangedEvent.h"
#include "settings/UserSelfRegistrationOptions.h"

namespace client_server_protocol {

// The self-registration options changed. The server only reads this event; it sends none.
class UserSelfRegistrationOptionsChangedEvent final
    : public OptionsChangedEvent<UserSelfRegistrationOptionsChangedEvent,
                                 NetworkMessageType::UserSelfRegistrationOptionsChangedEvent,
                                 UserSelfRegistrationOptions>
{
public:
    using OptionsChangedEvent::OptionsChangedEvent;

    static constexpr const char *optionsLabel = "m_userSelfRegistrationOptions.toString()";

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return options(); }
};

} // namespace client_server_protocol
