#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageRequest.h"

namespace network_message_processor_impl {

// Moves an attachment under another message, in whatever room that message is; the engine ignores unknown ids.
class MoveAttachmentToAnotherTextMessageRequestHandler
    : public RequestHandlerOf<client_server_protocol::MoveAttachmentToAnotherTextMessageRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
