#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

namespace network_message_processor_impl {

// Posts a message of the sender. Readers and reactions are the server's to record: those the request carries, in any
// user's name, are dropped.
class CreateTextMessageRequestHandler : public RequestHandlerOf<client_server_protocol::CreateTextMessageRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
