#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/user_sessions/DeleteUserSessionRequest.h"

namespace network_message_processor_impl {

// Ends a session named by its id hash: one of the sender's own, or anyone's for an active administrator.
class DeleteUserSessionRequestHandler : public RequestHandlerOf<client_server_protocol::DeleteUserSessionRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
