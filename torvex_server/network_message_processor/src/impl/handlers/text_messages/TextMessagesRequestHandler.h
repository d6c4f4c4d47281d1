#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/TextMessagesRequest.h"

namespace network_message_processor_impl {

// The messages asked for by id that lie in the sender's rooms; others are left out without an error.
class TextMessagesRequestHandler : public RequestHandlerOf<client_server_protocol::TextMessagesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
