#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/diagnostics/UserIntercomSummariesRequest.h"

namespace network_message_processor_impl {

// The intercom summaries of everyone who shares a room with the sender.
class UserIntercomSummariesRequestHandler
    : public RequestHandlerOf<client_server_protocol::UserIntercomSummariesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
