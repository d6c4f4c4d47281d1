#pragma once

#include "impl/handlers/rooms/RelationFlagRequestHandler.h"
#include "messages/rooms/SetRoomArchivedRequest.h"
#include "messages/rooms/SetRoomArchivedResponse.h"

namespace network_message_processor_impl {

// Archives the room in the sender's own room list, or brings it back.
class SetRoomArchivedRequestHandler final
    : public RelationFlagRequestHandler<
          client_server_protocol::SetRoomArchivedRequest, client_server_protocol::SetRoomArchivedResponse,
          &UserToRoomRelationProperties::m_isArchived, &client_server_protocol::SetRoomArchivedRequest::isRoomArchived>
{
public:
    using RelationFlagRequestHandler::RelationFlagRequestHandler;
};

} // namespace network_message_processor_impl
