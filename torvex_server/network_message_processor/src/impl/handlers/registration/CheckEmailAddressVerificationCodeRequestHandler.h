#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/registration/CheckEmailAddressVerificationCodeRequest.h"

namespace network_message_processor_impl {

// Whether the code mailed for the user name to the address is the one given; the check consumes nothing.
class CheckEmailAddressVerificationCodeRequestHandler
    : public RequestHandlerOf<client_server_protocol::CheckEmailAddressVerificationCodeRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
