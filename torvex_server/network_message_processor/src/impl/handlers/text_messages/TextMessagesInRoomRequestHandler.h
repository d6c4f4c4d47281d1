#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/TextMessagesInRoomRequest.h"

namespace network_message_processor_impl {

// One page of a room's top-level messages or of one discussion, from a boundary id in either direction, with their
// attachments, for the Web API.
class TextMessagesInRoomRequestHandler : public RequestHandlerOf<client_server_protocol::TextMessagesInRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
