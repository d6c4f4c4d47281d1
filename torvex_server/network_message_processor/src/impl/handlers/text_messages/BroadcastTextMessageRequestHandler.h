#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/BroadcastTextMessageRequest.h"

namespace network_message_processor_impl {

// Acknowledges a broadcast; the server delivers none.
class BroadcastTextMessageRequestHandler : public RequestHandlerOf<client_server_protocol::BroadcastTextMessageRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
