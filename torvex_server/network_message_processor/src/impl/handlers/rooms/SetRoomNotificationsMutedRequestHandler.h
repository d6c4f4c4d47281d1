#pragma once

#include "impl/handlers/rooms/RelationFlagRequestHandler.h"
#include "messages/rooms/SetRoomNotificationsMutedRequest.h"
#include "messages/rooms/SetRoomNotificationsMutedResponse.h"

namespace network_message_processor_impl {

// Mutes the notifications of the room for the sender, or unmutes them.
class SetRoomNotificationsMutedRequestHandler final
    : public RelationFlagRequestHandler<
          client_server_protocol::SetRoomNotificationsMutedRequest,
          client_server_protocol::SetRoomNotificationsMutedResponse,
          &UserToRoomRelationProperties::m_isNotificationsMuted,
          &client_server_protocol::SetRoomNotificationsMutedRequest::isRoomNotificationsMuted>
{
public:
    using RelationFlagRequestHandler::RelationFlagRequestHandler;
};

} // namespace network_message_processor_impl
