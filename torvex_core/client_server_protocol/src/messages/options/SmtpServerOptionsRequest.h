#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the SMTP server options.
class SmtpServerOptionsRequest final
    : public IdOnlyRequest<SmtpServerOptionsRequest, NetworkMessageType::SmtpServerOptionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
