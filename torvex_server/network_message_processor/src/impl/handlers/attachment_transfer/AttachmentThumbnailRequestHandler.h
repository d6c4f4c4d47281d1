#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/thumbnails/AttachmentThumbnailRequest.h"

namespace network_message_processor_impl {

// The stored thumbnail bytes of an attachment.
class AttachmentThumbnailRequestHandler : public RequestHandlerOf<client_server_protocol::AttachmentThumbnailRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
