#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/registration/UserSelfRegistrationRequirementsRequest.h"

namespace network_message_processor_impl {

// Tells a client before login whether it may register and whether that needs a verified e-mail address.
class UserSelfRegistrationRequirementsRequestHandler
    : public RequestHandlerOf<client_server_protocol::UserSelfRegistrationRequirementsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
