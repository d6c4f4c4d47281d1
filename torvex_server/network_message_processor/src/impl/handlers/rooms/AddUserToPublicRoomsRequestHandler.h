#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"

namespace network_message_processor_impl {

// Makes the user a member of each room in turn, as the singular request does.
class AddUserToPublicRoomsRequestHandler final
    : public RequestHandlerOf<client_server_protocol::AddUserToPublicRoomsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
