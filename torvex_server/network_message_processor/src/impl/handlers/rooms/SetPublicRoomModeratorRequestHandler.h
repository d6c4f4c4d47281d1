#pragma once

#include "impl/handlers/rooms/RelationFlagRequestHandler.h"
#include "messages/rooms/SetPublicRoomModeratorRequest.h"
#include "messages/rooms/SetPublicRoomModeratorResponse.h"

namespace network_message_processor_impl {

// Makes the named member a moderator of the room, or takes the role away.
class SetPublicRoomModeratorRequestHandler final
    : public RelationFlagRequestHandler<client_server_protocol::SetPublicRoomModeratorRequest,
                                        client_server_protocol::SetPublicRoomModeratorResponse,
                                        &UserToRoomRelationProperties::m_isModerator,
                                        &client_server_protocol::SetPublicRoomModeratorRequest::isModerator,
                                        &client_server_protocol::SetPublicRoomModeratorRequest::targetUserId>
{
public:
    using RelationFlagRequestHandler::RelationFlagRequestHandler;
};

} // namespace network_message_processor_impl
