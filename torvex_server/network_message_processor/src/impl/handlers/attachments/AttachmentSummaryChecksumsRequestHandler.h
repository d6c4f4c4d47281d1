#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"

namespace network_message_processor_impl {

// Per room of the sender, the checksum over the room's attachment pages.
class AttachmentSummaryChecksumsRequestHandler
    : public RequestHandlerOf<client_server_protocol::AttachmentSummaryChecksumsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
