#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"

namespace network_message_processor_impl {

// Deletes a message with its discussion; a missing message is no failure.
class DeleteTextMessageRequestHandler : public RequestHandlerOf<client_server_protocol::DeleteTextMessageRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
