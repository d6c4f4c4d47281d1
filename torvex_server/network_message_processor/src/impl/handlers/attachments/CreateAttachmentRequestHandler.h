#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/CreateAttachmentRequest.h"

namespace network_message_processor_impl {

// Creates the record of a file for a message (with id -1 the sender's last one in the room) and marks the
// message edited; a message that is not there, or a negative size, creates nothing.
class CreateAttachmentRequestHandler : public RequestHandlerOf<client_server_protocol::CreateAttachmentRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
