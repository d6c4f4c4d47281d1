#pragma once

#include "impl/handlers/rooms/RelationFlagRequestHandler.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/rooms/SetRoomPinnedResponse.h"

namespace network_message_processor_impl {

// Pins the room in the sender's own room list, or unpins it.
class SetRoomPinnedRequestHandler final
    : public RelationFlagRequestHandler<
          client_server_protocol::SetRoomPinnedRequest, client_server_protocol::SetRoomPinnedResponse,
          &UserToRoomRelationProperties::m_isPinned, &client_server_protocol::SetRoomPinnedRequest::isRoomPinned>
{
public:
    using RelationFlagRequestHandler::RelationFlagRequestHandler;
};

} // namespace network_message_processor_impl
