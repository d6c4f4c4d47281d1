#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/registration/IsUserNameAvailableRequest.h"

namespace network_message_processor_impl {

// Whether a user name is valid and free, whether or not self-registration is on.
class IsUserNameAvailableRequestHandler : public RequestHandlerOf<client_server_protocol::IsUserNameAvailableRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
