#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/options/SetSmtpServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the SMTP options of the request. Reads never show the password, so a record sent back with an empty
// one keeps the stored password.
class SetSmtpServerOptionsRequestHandler : public RequestHandlerOf<client_server_protocol::SetSmtpServerOptionsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
