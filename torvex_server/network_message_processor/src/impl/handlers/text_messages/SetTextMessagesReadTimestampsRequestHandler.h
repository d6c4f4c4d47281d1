#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"

namespace network_message_processor_impl {

// Records when the sender read messages, with times the server's clock bounds.
class SetTextMessagesReadTimestampsRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetTextMessagesReadTimestampsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
