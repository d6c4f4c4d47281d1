#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/LatestTextMessagesInRoomRequest.h"

namespace network_message_processor_impl {

// The newest messages of a room above an id, replies included, with their attachments.
class LatestTextMessagesInRoomRequestHandler
    : public RequestHandlerOf<client_server_protocol::LatestTextMessagesInRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
