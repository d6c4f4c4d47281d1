#pragma once

#include "impl/handlers/rooms/RoomFlagRequestHandler.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomRequest.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomResponse.h"

namespace network_message_processor_impl {

// Whether users who join the server later become members of the room.
class SetAutoAddNewUsersToRoomRequestHandler final
    : public RoomFlagRequestHandler<client_server_protocol::SetAutoAddNewUsersToRoomRequest,
                                    client_server_protocol::SetAutoAddNewUsersToRoomResponse,
                                    &RoomProperties::m_autoAddNewUsersToThisRoom,
                                    &client_server_protocol::SetAutoAddNewUsersToRoomRequest::autoAddNewUsersToRoom>
{
public:
    using RoomFlagRequestHandler::RoomFlagRequestHandler;
};

} // namespace network_message_processor_impl
