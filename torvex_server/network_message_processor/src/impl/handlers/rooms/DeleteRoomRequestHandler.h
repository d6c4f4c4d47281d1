#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/DeleteRoomRequest.h"

namespace network_message_processor_impl {

// Deletes the room with everything in it.
class DeleteRoomRequestHandler final : public RequestHandlerOf<client_server_protocol::DeleteRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
