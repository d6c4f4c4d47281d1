#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/AttachmentPagesRequest.h"

namespace network_message_processor_impl {

// A room's attachments as pages of ids with a checksum each.
class AttachmentPagesRequestHandler : public RequestHandlerOf<client_server_protocol::AttachmentPagesRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
