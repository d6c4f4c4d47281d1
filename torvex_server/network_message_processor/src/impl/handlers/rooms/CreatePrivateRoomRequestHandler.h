#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/CreatePrivateRoomRequest.h"

namespace network_message_processor_impl {

// The one private room of the sender and the other user: created when there is none, taken back when the
// sender had left it (its membership archived).
class CreatePrivateRoomRequestHandler final : public RequestHandlerOf<client_server_protocol::CreatePrivateRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
