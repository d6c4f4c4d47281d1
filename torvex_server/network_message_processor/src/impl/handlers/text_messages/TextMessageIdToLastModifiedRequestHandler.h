#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"

namespace network_message_processor_impl {

// The last-modified times of a room's messages in an id range, answered with the range as received.
class TextMessageIdToLastModifiedRequestHandler
    : public RequestHandlerOf<client_server_protocol::TextMessageIdToLastModifiedRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
