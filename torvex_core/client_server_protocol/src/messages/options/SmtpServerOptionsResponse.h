#pragma once

#include "messages/options/OptionsResponse.h"
#include "settings/SmtpServerOptions.h"

namespace client_server_protocol {

// The SMTP server options, sent with the account password emptied.
class SmtpServerOptionsResponse final
    : public OptionsResponse<SmtpServerOptionsResponse, NetworkMessageType::SmtpServerOptionsResponse,
                             SmtpServerOptions>
{
public:
    using OptionsResponse::OptionsResponse;

    static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";

    const SmtpServerOptions &smtpServerOptions() const { return options(); }
};

} // namespace client_server_protocol
