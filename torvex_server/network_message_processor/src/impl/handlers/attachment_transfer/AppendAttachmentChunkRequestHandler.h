#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"

namespace network_message_processor_impl {

// Appends one chunk of an upload to the attachment's file; the outcome travels in the chunk error alone.
class AppendAttachmentChunkRequestHandler
    : public RequestHandlerOf<client_server_protocol::AppendAttachmentChunkRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
