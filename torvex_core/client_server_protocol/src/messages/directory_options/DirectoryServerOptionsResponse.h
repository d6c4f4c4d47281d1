/*
 * Ties the general options response to the directory-server options record by giving it a message
 * type, a text label and a named getter.
 */
#pragma once

#include "messages/options/OptionsResponse.h"
#include "settings/DirectoryServerOptions.h"

namespace client_server_protocol {

// The stored directory-server options, sent with the administrator's password emptied.
class DirectoryServerOptionsResponse final
    : public OptionsResponse<DirectoryServerOptionsResponse, NetworkMessageType::DirectoryServerOptionsResponse,
                             DirectoryServerOptions>
{
public:
    using OptionsResponse::OptionsResponse;

    static constexpr const char *optionsLabel = "m_directoryServerOptions.toString()";

    // Hands out a reference, so code that outlives the response must copy the options.
    const DirectoryServerOptions &directoryServerOptions() const { return options(); }
};

} // namespace client_server_protocol
