#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/rooms/ClonePublicRoomRequest.h"

namespace network_message_processor_impl {

// A new public room with the members of another and their settings, but default room properties and no
// messages; the sender moderates it if it was a member.
class ClonePublicRoomRequestHandler final : public RequestHandlerOf<client_server_protocol::ClonePublicRoomRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
