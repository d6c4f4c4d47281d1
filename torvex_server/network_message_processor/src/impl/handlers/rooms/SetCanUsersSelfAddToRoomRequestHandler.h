#pragma once

#include "impl/handlers/rooms/RoomFlagRequestHandler.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomResponse.h"

namespace network_message_processor_impl {

// Whether users may join the room by themselves.
class SetCanUsersSelfAddToRoomRequestHandler final
    : public RoomFlagRequestHandler<client_server_protocol::SetCanUsersSelfAddToRoomRequest,
                                    client_server_protocol::SetCanUsersSelfAddToRoomResponse,
                                    &RoomProperties::m_canUserSelfAddToThisRoom,
                                    &client_server_protocol::SetCanUsersSelfAddToRoomRequest::canUsersSelfAddToRoom>
{
public:
    using RoomFlagRequestHandler::RoomFlagRequestHandler;
};

} // namespace network_message_processor_impl
