/*
 * Ties the directory-server option record to its event type. The base class empties the secrets,
 * stores the record and builds the form; this class adds the label and a named getter.
 */
#pragma once

#include "messages/change_events/OptionsChangedEvent.h"
#include "settings/DirectoryServerOptions.h"

namespace client_server_protocol {

// The directory-server options changed; sent to administrators, without the administrator's password.
class DirectoryServerOptionsChangedEvent final
    : public OptionsChangedEvent<DirectoryServerOptionsChangedEvent,
                                 NetworkMessageType::DirectoryServerOptionsChangedEvent, DirectoryServerOptions>
{
public:
    using OptionsChangedEvent::OptionsChangedEvent;

    // The base reads this constant as Derived::optionsLabel, so it must keep its name and stay
    // public.
    static constexpr const char *optionsLabel = "m_directoryServerOptions.toString()";

    const DirectoryServerOptions &directoryServerOptions() const { return options(); }
};

} // namespace client_server_protocol
