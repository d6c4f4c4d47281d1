#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"

namespace network_message_processor_impl {

// A room's attachment ids in a range with their last-modified times.
class AttachmentIdToLastModifiedRequestHandler
    : public RequestHandlerOf<client_server_protocol::AttachmentIdToLastModifiedRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
