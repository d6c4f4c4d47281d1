#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/attachment_state/AttachmentFileInfoRequest.h"

namespace network_message_processor_impl {

// How much of an attachment's file the server holds. A record in a room the sender has nothing to do with is
// answered as absent: what a room holds stays with its members.
class AttachmentFileInfoRequestHandler : public RequestHandlerOf<client_server_protocol::AttachmentFileInfoRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
