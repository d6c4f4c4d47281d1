#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/CreatePublicRoomRequest.h"

namespace network_message_processor_impl {

// Creates a public room of the name as sent, untrimmed, whose creator moderates it.
class CreatePublicRoomRequestHandler final : public RequestHandlerOf<client_server_protocol::CreatePublicRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
