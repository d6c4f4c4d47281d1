#pragma once

#include "impl/handlers/rooms/RoomFlagRequestHandler.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomResponse.h"

namespace network_message_processor_impl {

// Whether members may leave the room by themselves.
class SetCanUsersSelfRemoveFromRoomRequestHandler final
    : public RoomFlagRequestHandler<
          client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest,
          client_server_protocol::SetCanUsersSelfRemoveFromRoomResponse,
          &RoomProperties::m_canUserSelfRemoveFromThisRoom,
          &client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest::canUsersSelfRemoveFromRoom>
{
public:
    using RoomFlagRequestHandler::RoomFlagRequestHandler;
};

} // namespace network_message_processor_impl
