#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Confirms new SMTP server options.
class SetSmtpServerOptionsResponse final
    : public ErrorOnlyResponse<SetSmtpServerOptionsResponse, NetworkMessageType::SetSmtpServerOptionsResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;
};

} // namespace client_server_protocol
