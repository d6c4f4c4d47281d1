#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/RemoveUserFromPublicRoomRequest.h"

namespace network_message_processor_impl {

// Ends the user's membership in the room.
class RemoveUserFromPublicRoomRequestHandler final
    : public RequestHandlerOf<client_server_protocol::RemoveUserFromPublicRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
