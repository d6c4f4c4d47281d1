#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/AddUserToPublicRoomRequest.h"

namespace network_message_processor_impl {

// Makes the user a member of the room; a membership that exists already stays as it is.
class AddUserToPublicRoomRequestHandler final
    : public RequestHandlerOf<client_server_protocol::AddUserToPublicRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
