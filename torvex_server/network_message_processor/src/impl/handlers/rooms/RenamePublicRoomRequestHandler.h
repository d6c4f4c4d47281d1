#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/RenamePublicRoomRequest.h"

namespace network_message_processor_impl {

// Gives the room the name as sent.
class RenamePublicRoomRequestHandler final : public RequestHandlerOf<client_server_protocol::RenamePublicRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
