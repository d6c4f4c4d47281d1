#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"

namespace network_message_processor_impl {

// The sessions of one user as his clients list them, newest first.
class UserSessionInfosRequestHandler : public RequestHandlerOf<client_server_protocol::UserSessionInfosRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
