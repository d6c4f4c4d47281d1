/*
 * Ties the SMTP record to the shared set request, which masks the record in its log line if the
 * type offers withoutSecrets().
 */
#pragma once

#include "messages/options/SetOptionsRequest.h"
#include "settings/SmtpServerOptions.h"

namespace client_server_protocol {

// Replaces the SMTP server options.
class SetSmtpServerOptionsRequest final
    : public SetOptionsRequest<SetSmtpServerOptionsRequest, NetworkMessageType::SetSmtpServerOptionsRequest,
                               SmtpServerOptions>
{
public:
    using SetOptionsRequest::SetOptionsRequest;

    // Labels the record in the base's toString, after the request id.
    static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";

    const SmtpServerOptions &smtpServerOptions() const { return options(); }
};

} // namespace client_server_protocol
