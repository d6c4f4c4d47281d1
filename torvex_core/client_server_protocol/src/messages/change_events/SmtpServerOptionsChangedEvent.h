#pragma once

#include "messages/change_events/OptionsChangedEvent.h"
#include "settings/SmtpServerOptions.h"

namespace client_server_protocol {

// The mail server options changed; sent to administrators, without the password.
class SmtpServerOptionsChangedEvent final
    : public OptionsChangedEvent<SmtpServerOptionsChangedEvent,
                                 NetworkMessageType::SmtpServerOptionsChangedEvent, SmtpServerOptions>
{
public:
    using OptionsChangedEvent::OptionsChangedEvent;

    static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";

    const SmtpServerOptions &smtpServerOptions() const { return options(); }
};

} // namespace client_server_protocol
