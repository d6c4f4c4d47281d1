#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"

namespace network_message_processor_impl {

// The requested rooms the sender belongs to, with all their memberships; other ids are left out.
class RoomsByRoomIdsRequestHandler final : public RequestHandlerOf<client_server_protocol::RoomsByRoomIdsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;
};

} // namespace network_message_processor_impl
