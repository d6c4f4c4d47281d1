#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"

namespace network_message_processor_impl {

// Per room of the sender, the summary checksum of its messages at the requested page size.
class TextMessageSummaryChecksumsRequestHandler
    : public RequestHandlerOf<client_server_protocol::TextMessageSummaryChecksumsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
