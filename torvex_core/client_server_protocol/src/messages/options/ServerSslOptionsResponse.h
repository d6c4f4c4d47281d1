#pragma once

#include "messages/options/OptionsResponse.h"
#include "settings/ServerSslOptions.h"

namespace client_server_protocol {

// The TLS certificate options, sent with the private key and its password emptied.
class ServerSslOptionsResponse final
    : public OptionsResponse<ServerSslOptionsResponse, NetworkMessageType::ServerSslOptionsResponse, ServerSslOptions>
{
public:
    using OptionsResponse::OptionsResponse;

    static constexpr const char *optionsLabel = "m_serverSslOptions.toString()";

    const ServerSslOptions &serverSslOptions() const { return options(); }
};

} // namespace client_server_protocol
