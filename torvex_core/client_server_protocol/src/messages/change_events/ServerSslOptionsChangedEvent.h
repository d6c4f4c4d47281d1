#pragma once

#include "messages/change_events/OptionsChangedEvent.h"
#include "settings/ServerSslOptions.h"

namespace client_server_protocol {

// The server's TLS certificate options changed; sent to administrators, without the private key and its password.
class ServerSslOptionsChangedEvent final
    : public OptionsChangedEvent<ServerSslOptionsChangedEvent,
                                 NetworkMessageType::ServerSslOptionsChangedEvent, ServerSslOptions>
{
public:
    using OptionsChangedEvent::OptionsChangedEvent;

    static constexpr const char *optionsLabel = "m_serverSslOptions.toString()";

    const ServerSslOptions &serverSslOptions() const { return options(); }
};

} // namespace client_server_protocol
