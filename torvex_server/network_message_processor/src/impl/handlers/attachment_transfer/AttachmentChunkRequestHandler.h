#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"

namespace network_message_processor_impl {

// One piece of an attachment's file on its way down. The length asked for is cut to what one response may
// carry, and the bytes are bounded by the file, never allocated from the request.
class AttachmentChunkRequestHandler : public RequestHandlerOf<client_server_protocol::AttachmentChunkRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
