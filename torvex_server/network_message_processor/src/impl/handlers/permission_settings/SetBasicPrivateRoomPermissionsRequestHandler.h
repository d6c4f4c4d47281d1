#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/SetBasicPermissionsRequestHandler.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsResponse.h"

namespace network_message_processor_impl {

// Replaces the permissions of both members of every private room.
class SetBasicPrivateRoomPermissionsRequestHandler final
    : public SetBasicPermissionsRequestHandler<
          client_server_protocol::SetBasicPrivateRoomPermissionsRequest,
          client_server_protocol::SetBasicPrivateRoomPermissionsResponse, RoomPermissions,
          &ServerPropertyEngine::setBasicPrivateRoomPermissions,
          &client_server_protocol::SetBasicPrivateRoomPermissionsRequest::basicPrivateRoomPermissions>
{
public:
    using SetBasicPermissionsRequestHandler::SetBasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
