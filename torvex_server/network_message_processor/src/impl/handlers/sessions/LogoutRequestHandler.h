#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/LogoutRequest.h"

namespace network_message_processor_impl {

// Ends the sender's session once the answer has gone: the session goes on the next turn, after this handler.
class LogoutRequestHandler : public RequestHandlerOf<client_server_protocol::LogoutRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
