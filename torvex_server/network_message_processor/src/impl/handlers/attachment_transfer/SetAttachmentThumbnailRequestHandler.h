#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"

namespace network_message_processor_impl {

// Stores the thumbnail bytes as sent and marks the record as having one; failures are only logged.
class SetAttachmentThumbnailRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetAttachmentThumbnailRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
